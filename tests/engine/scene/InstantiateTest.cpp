/*
 * Covers copying objects with Instantiate: names, children, component data, placement and waking.
 * The tests build a template, copy it, then compare copy and template by pointer and by value, so
 * that a shared object or a lost field shows up. Waking is watched through the journal, which
 * template and copy both write to.
 */
#include "SceneFixture.h"

#include "engine/scene/RectTransform.h"

using namespace engine;

namespace {
class Stats : public Component {
public:
    int health = 50;
    std::vector<int> history;
    std::string label = "none";
};
} // namespace

TEST_F(SceneTest, InstantiateNamesTheCopyCloneAndItsChildrenKeepTheirNames) {
    GameObject* card = GameObject::Create("Card", GameObject::TransformKind::Rect);
    GameObject* text = GameObject::Create("Text", GameObject::TransformKind::Rect);
    GameObject* bg = GameObject::Create("TextBG", GameObject::TransformKind::Rect);
    text->transform()->SetParent(card->transform(), false);
    bg->transform()->SetParent(card->transform(), false);
    GameObject* inner = GameObject::Create("Inner");
    inner->transform()->SetParent(bg->transform(), false);

    GameObject* copy = GameObject::Instantiate(card);
    EXPECT_EQ(copy->name(), "Card(Clone)");
    ASSERT_EQ(copy->transform()->childCount(), 2);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Text");
    EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->name(), "TextBG");
    ASSERT_NE(copy->transform()->Find("TextBG/Inner"), nullptr);
    // The same relative path must lead to a new Transform inside the copy, not back into the
    // template's subtree.
    EXPECT_NE(copy->transform()->Find("TextBG/Inner"), inner->transform());
    EXPECT_NE(dynamic_cast<RectTransform*>(copy->transform()), nullptr);

    // The suffix is appended to the source's current name, so copying a copy gives it twice.
    GameObject* again = GameObject::Instantiate(copy);
    EXPECT_EQ(again->name(), "Card(Clone)(Clone)");
}

TEST_F(SceneTest, InstantiateCopiesComponentsDeeplyAsSeparateObjects) {
    GameObject* original = GameObject::Create("Holder");
    auto* stats = original->AddComponent<Stats>();
    stats->health = 80;
    stats->history = {1, 2, 3};
    stats->label = "hero";
    original->transform()->SetLocalPosition({7, 8, 0});

    GameObject* copy = GameObject::Instantiate(original);
    auto* copied = copy->GetComponent<Stats>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, stats);
    EXPECT_EQ(copied->gameObject(), copy);
    EXPECT_EQ(copied->health, 80);
    EXPECT_EQ(copied->history, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copied->label, "hero");
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{7, 8, 0}));

    // Changes to the copy must not reach the original: its vector keeps 3 elements while the
    // copy's grows to 4.
    copied->health = 1;
    copied->history.push_back(4);
    EXPECT_EQ(stats->health, 80);
    EXPECT_EQ(stats->history.size(), 3u);
    // The frame after Destroy lets the original's memory go, so a copy still leaning on it would
    // be caught by the checks below.
    GameObject::Destroy(original);
    Frames(1);
    EXPECT_EQ(copied->health, 1); // the copy lives on without its original
    EXPECT_EQ(copy->GetComponent<Stats>(), copied);
}

TEST_F(SceneTest, InstantiateUnderAParentKeepsTheLocalPlacementAndAtAPositionTheWorldOne) {
    GameObject* parent = GameObject::Create("List");
    parent->transform()->SetLocalPosition({100, 0, 0});
    GameObject* tpl = GameObject::Create("Tip");
    tpl->transform()->SetLocalPosition({5, 5, 0});
    // With just a parent given, the template's local position (5, 5, 0) is kept, which puts the
    // copy at (105, 5, 0) in the world.
    GameObject* local = GameObject::Instantiate(tpl, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->localPosition(), (Vector3{5, 5, 0}));
    // The given position is a world one. Under a parent at x = 100 the local x has to become 0 -
    // 100 = -100.
    GameObject* placed = GameObject::Instantiate(tpl, Vector3{0, 0, 0}, Quaternion::Identity(), parent->transform());
    EXPECT_EQ(placed->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(placed->transform()->localPosition(), (Vector3{-100, 0, 0}));
}

TEST_F(SceneTest, InstantiatedCopyWakesAtOnceAndAnInactiveTemplateGivesAnInactiveCopy) {
    std::vector<std::string>& log = journal;
    GameObject* tpl = GameObject::Create("Tpl");
    tpl->AddComponent<Journal>(&log);
    // Drops the template's own Awake and OnEnable, so that what follows comes from the copy.
    log.clear();
    GameObject* copy = GameObject::Instantiate(tpl);
    // The entries carry the name with its suffix, so the copy is renamed before its Awake runs.
    EXPECT_EQ(log, (std::vector<std::string>{"Tpl(Clone):Awake", "Tpl(Clone):OnEnable"}));
    log.clear();
    tpl->SetActive(false);
    log.clear();
    GameObject* off = GameObject::Instantiate(tpl);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(log.empty());
    // The template woke long ago, but the copy has its own life cycle and gets its Awake on this
    // first activation.
    off->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Tpl(Clone):Awake", "Tpl(Clone):OnEnable"}));
    (void)copy;
}
