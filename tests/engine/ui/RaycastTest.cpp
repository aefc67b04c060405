// Which object the pointer hits: the topmost (last drawn) raycast target that is active,
// visible through its canvas groups and not behind a group that blocks no raycasts; and how
// canvas groups pass their alpha down the tree.

#include "PointerRecorder.h"
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

class Raycast : public UiFixture {
protected:
    GameObject* Hit(Vector2 canvasPoint) { return EventSystem::Get().Raycast(At(canvasPoint.x, canvasPoint.y)); }
};

TEST_F(Raycast, LastSiblingIsOnTopAndSiblingOrderCanChange) {
    GameObject* a = MakeImage("A", nullptr, {0, 0}, {200, 200});
    GameObject* b = MakeImage("B", nullptr, {50, 0}, {200, 200});
    EXPECT_EQ(Hit({0, 0}), b);
    EXPECT_EQ(Hit({-90, 0}), a); // only A reaches there
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(Hit({0, 0}), a);
    // A child is drawn after its parent, so it is on top of it, but under the parent's later siblings.
    GameObject* child = MakeImage("Child", b, {0, 0}, {50, 50});
    EXPECT_EQ(Hit({50, 0}), a);
    b->transform()->SetAsLastSibling();
    EXPECT_EQ(Hit({50, 0}), child);
    EXPECT_EQ(Hit({0, 0}), b);
}

TEST_F(Raycast, SkipsWhatCannotTakeThePointer) {
    GameObject* below = MakeImage("Below", nullptr, {0, 0}, {300, 300});
    GameObject* top = MakeImage("Top", nullptr, {0, 0}, {300, 300});
    EXPECT_EQ(Hit({0, 0}), top);

    top->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(Hit({0, 0}), below);
    top->GetComponent<Image>()->SetRaycastTarget(true);

    top->SetActive(false);
    EXPECT_EQ(Hit({0, 0}), below);
    top->SetActive(true);

    top->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Hit({0, 0}), below);
    top->GetComponent<Image>()->SetEnabled(true);

    // A graphic whose own colour is fully transparent is an invisible hit area: it still counts.
    top->GetComponent<Image>()->SetColor(Color::Clear());
    EXPECT_EQ(Hit({0, 0}), top);

    // Outside every rect: nothing.
    EXPECT_EQ(Hit({400, 400}), nullptr);
}

TEST_F(Raycast, HiddenScreenTakesNoInputAndLetsItThrough) {
    // Two full screens, the later one hidden the way screens hide: alpha 0, no raycasts.
    GameObject* shown = Make("ShownPanel", nullptr, {0, 0}, {1080, 1920});
    GameObject* shownButton = MakeImage("Button", shown, {0, 0}, {200, 100});
    shownButton->AddComponent<Button>();
    GameObject* hidden = Make("HiddenPanel", nullptr, {0, 0}, {1080, 1920});
    MakeImage("Background", hidden, {0, 0}, {1080, 1920});
    GameObject* hiddenButton = MakeImage("Button", hidden, {0, 0}, {200, 100});
    int hiddenClicks = 0, shownClicks = 0;
    hiddenButton->AddComponent<Button>()->onClick.AddListener([&] { ++hiddenClicks; });
    shownButton->GetComponent<Button>()->onClick.AddListener([&] { ++shownClicks; });
    auto* group = hidden->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);

    EXPECT_EQ(Hit({0, 0}), shownButton);
    Click(At(0, 0));
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(shownClicks, 1);

    // Shown again: it takes the input and covers the screen below.
    group->SetAlpha(1.0f);
    group->SetBlocksRaycasts(true);
    Click(At(0, 0));
    EXPECT_EQ(hiddenClicks, 1);
    EXPECT_EQ(shownClicks, 1);
    EXPECT_EQ(Hit({300, 300}), hidden->transform()->Find("Background")->gameObject());
}

TEST_F(Raycast, GroupsBlockingAndFullyTransparentGroupsAreSkipped) {
    GameObject* below = MakeImage("Below", nullptr, {0, 0}, {300, 300});
    GameObject* panel = Make("Panel", nullptr, {0, 0}, {300, 300});
    GameObject* inner = Make("Inner", panel, {0, 0}, {300, 300});
    GameObject* leaf = MakeImage("Leaf", inner, {0, 0}, {300, 300});
    auto* outerGroup = panel->AddComponent<CanvasGroup>();
    EXPECT_EQ(Hit({0, 0}), leaf);

    // No raycasts anywhere up the tree: the whole subtree is passed over.
    outerGroup->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({0, 0}), below);
    outerGroup->SetBlocksRaycasts(true);

    // Faded out completely (while still blocking): invisible, so not hit.
    outerGroup->SetAlpha(0.0f);
    EXPECT_EQ(Hit({0, 0}), below);
    // Barely visible counts as visible.
    outerGroup->SetAlpha(0.01f);
    EXPECT_EQ(Hit({0, 0}), leaf);

    // A group that ignores its parents decides by itself.
    outerGroup->SetBlocksRaycasts(false);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(Hit({0, 0}), leaf);
}

TEST_F(Raycast, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* a = Make("A");
    GameObject* b = Make("B", a);
    GameObject* c = Make("C", b);
    a->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    b->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(c), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(a), 0.5f);
    b->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(c), 0.4f);
    b->GetComponent<CanvasGroup>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(c), 0.5f);
    a->GetComponent<CanvasGroup>()->SetAlpha(3.0f); // clamped
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(c), 1.0f);
}

TEST_F(Raycast, NonInteractableGroupSwallowsClicksWithoutActing) {
    GameObject* below = MakeImage("Below", nullptr, {0, 0}, {300, 300});
    int belowClicks = 0;
    below->AddComponent<Button>()->onClick.AddListener([&] { ++belowClicks; });
    GameObject* panel = Make("Panel", nullptr, {0, 0}, {300, 300});
    GameObject* buttonObject = MakeImage("Button", panel, {0, 0}, {300, 300});
    int clicks = 0;
    auto* button = buttonObject->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 0); // it still covers what lies below
    group->SetInteractable(true);
    button->SetInteractable(false);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Raycast, MaskedChildrenAreHitOnlyInsideTheMask) {
    GameObject* view = MakeImage("View", nullptr, {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    GameObject* item = MakeImage("Item", view, {150, 0}, {200, 100}); // sticks out to the right
    EXPECT_EQ(Hit({90, 0}), item);
    EXPECT_EQ(Hit({200, 0}), nullptr);
}

TEST_F(Raycast, TurnedAndTiltedGraphicsAreHitWhereTheyAreSeen) {
    GameObject* card = MakeImage("Card", nullptr, {0, 0}, {200, 100});
    // Tilted 90 degrees about z: now tall and narrow.
    card->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Hit({0, 90}), card);
    EXPECT_EQ(Hit({90, 0}), nullptr);
    // Turned 60 degrees about y: half as wide.
    card->transform()->SetLocalEulerAngles({0, 60, 0});
    EXPECT_EQ(Hit({45, 0}), card);
    EXPECT_EQ(Hit({55, 0}), nullptr);
    // Seen from behind it is still there; a graphic drawn only from the front is not.
    card->transform()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(Hit({90, 0}), card);
    card->GetComponent<Image>()->SetSide(GraphicSide::Front);
    EXPECT_EQ(Hit({90, 0}), nullptr);
    // Edge-on it has no area.
    card->GetComponent<Image>()->SetSide(GraphicSide::Both);
    card->transform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(Hit({0, 0}), nullptr);
}

TEST_F(Raycast, AWideWindowIsCanvasToItsEdges) {
    Screen::SetSize(1000, 960); // scale 0.5: the canvas is 2000 x 1920 units, the whole window
    GameObject* wide = MakeImage("Wide", nullptr, {0, 0}, {3000, 300});
    EXPECT_EQ(EventSystem::Get().Raycast({500, 480}), wide);
    EXPECT_EQ(EventSystem::Get().Raycast({5, 480}), wide);
    EXPECT_EQ(EventSystem::Get().Raycast({500, 700}), nullptr);
}

} // namespace
