// The recycling list view asks its provider only for the indexes that can be seen, and uses
// item objects again while scrolling.

#include "UiFixture.h"

#include "engine/scene/Time.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <set>

using namespace engine;

namespace {

// A 400 x 350 viewport over items 100 high: items 0..3 can be seen at the top.
class ListViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* scroll = MakeImage("Scroll View", nullptr, {0, 0}, {400, 350});
        GameObject* viewport = Make("Viewport", scroll);
        RT(viewport)->SetAnchors({0, 0}, {1, 1});
        RT(viewport)->SetSizeDelta({0, 0});
        GameObject* content = Make("Content", viewport);
        GameObject* row = MakeImage("Row", content, {0, 0}, {400, 100});
        Make("Label", row)->AddComponent<Text>();
        MakeImage("TallRow", content, {0, 0}, {400, 250});
        list = scroll->AddComponent<ListView>();
        contentObject = content;
    }
    // Index -> item, and every index asked for.
    GameObject* Provide(ListView& l, int index) {
        asked.push_back(index);
        GameObject* item = l.GetNewItem("Row");
        if (item) {
            made.insert(item);
            item->transform()->Find("Label")->gameObject()->GetComponent<Text>()->SetText(std::to_string(index));
        }
        return item;
    }
    void Init(int count) {
        list->InitListView(count, [this](ListView& l, int i) { return Provide(l, i); });
    }
    std::string LabelOf(int index) const {
        GameObject* item = list->GetShownItem(index);
        if (!item) return "(none)";
        return item->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text();
    }
    // The item's top edge, in canvas units from the viewport's top edge (down positive).
    float TopInViewport(int index) const {
        Vector3 corners[4];
        RT(list->GetShownItem(index))->GetWorldCorners(corners);
        return (960.0f + 175.0f) - corners[1].y;
    }

    ListView* list = nullptr;
    GameObject* contentObject = nullptr;
    std::vector<int> asked;
    std::set<GameObject*> made;
};

TEST_F(ListViewTest, AsksOnlyForVisibleIndexes) {
    Init(100);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->shownIndexes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(LabelOf(3), "3");
    EXPECT_NEAR(TopInViewport(0), 0.0f, 0.01f);
    EXPECT_NEAR(TopInViewport(2), 200.0f, 0.01f);
    // The templates stay hidden.
    EXPECT_FALSE(contentObject->transform()->Find("Row")->gameObject()->activeSelf());
}

TEST_F(ListViewTest, ReusesItemsWhileScrolling) {
    Init(100);
    asked.clear();
    list->SetScrollPosition(250); // shows 250..600: items 2..5
    EXPECT_EQ(asked, (std::vector<int>{4, 5}));
    EXPECT_EQ(list->shownIndexes(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(made.size(), 4u); // 0 and 1 went back and came out again as 4 and 5
    for (int step = 0; step < 100; ++step) list->SetScrollPosition(250.0f + 123.0f * step);
    EXPECT_LE(made.size(), 5u);
    EXPECT_EQ(list->scrollPosition(), list->maxScrollPosition()); // clamped at the end
    EXPECT_EQ(list->shownIndexes(), (std::vector<int>{96, 97, 98, 99}));
    EXPECT_EQ(LabelOf(99), "99");
    // Only the shown items are active.
    int active = 0;
    for (Transform* c : contentObject->transform()->children()) active += c->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 4);
}

TEST_F(ListViewTest, MoveToIndexPutsTheItemAtTheTop) {
    Init(100);
    list->MoveToIndex(10);
    EXPECT_EQ(list->shownIndexes(), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_NEAR(TopInViewport(10), 0.0f, 0.01f);
    // Near the end it goes as far as the list allows.
    list->MoveToIndex(99);
    EXPECT_EQ(list->shownIndexes().back(), 99);
    EXPECT_NEAR(list->scrollPosition(), 100 * 100.0f - 350.0f, 0.01f);
    list->MoveToIndex(-5);
    EXPECT_EQ(list->scrollPosition(), 0.0f);
}

TEST_F(ListViewTest, RefreshAsksAgainForEveryShownItemAndReusesThem) {
    Init(100);
    asked.clear();
    list->RefreshShownItems();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(made.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(list->GetShownItem(i)->activeSelf());
}

TEST_F(ListViewTest, ShortListAndChangesOfCount) {
    Init(2);
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    EXPECT_EQ(list->maxScrollPosition(), 0.0f);
    list->SetItemCount(0);
    EXPECT_TRUE(list->shownIndexes().empty());
    asked.clear();
    list->SetItemCount(5);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ListViewTest, ProviderThatGivesNothingLeavesAGap) {
    list->InitListView(10, [this](ListView& l, int i) -> GameObject* {
        asked.push_back(i);
        return i == 1 ? nullptr : l.GetNewItem("Row");
    });
    EXPECT_EQ(list->shownIndexes(), (std::vector<int>{0, 2, 3}));
    EXPECT_NEAR(TopInViewport(2), 200.0f, 0.01f);
}

TEST_F(ListViewTest, ItemsOfOtherHeightsAreLaidOutByTheirOwnHeight) {
    list->InitListView(10, [](ListView& l, int i) { return l.GetNewItem(i == 0 ? "TallRow" : "Row"); });
    EXPECT_EQ(list->shownIndexes(), (std::vector<int>{0, 1}));
    EXPECT_NEAR(TopInViewport(1), 250.0f, 0.01f);
    EXPECT_EQ(list->GetNewItem("NoSuchRow"), nullptr);
}

TEST_F(ListViewTest, DraggingScrollsAndTheReleaseCarriesOn) {
    Init(100);
    // Drag up by 300 pixels over 6 frames: the content follows the finger.
    Vector2 p = At(0, -100);
    Down(p);
    Frame();
    for (int i = 1; i <= 6; ++i) {
        Move({p.x, p.y + 50.0f * i});
        Frame();
    }
    EXPECT_NEAR(list->scrollPosition(), 300.0f, 0.5f);
    Up({p.x, p.y + 300.0f});
    Frame();
    float atRelease = list->scrollPosition();
    for (int i = 0; i < 30; ++i) Frame();
    float later = list->scrollPosition();
    EXPECT_GT(later, atRelease + 50.0f); // thrown on
    for (int i = 0; i < 300; ++i) Frame();
    float settled = list->scrollPosition();
    Frame();
    EXPECT_EQ(list->scrollPosition(), settled); // and it comes to rest
    EXPECT_EQ(list->shownIndexes().front(), static_cast<int>(settled / 100.0f));
}

TEST_F(ListViewTest, ClicksOnItemsStillWorkInsideTheList) {
    int clicks = 0;
    class Clicker : public Component, public IPointerClickHandler {
    public:
        explicit Clicker(int* n) : n_(n) {}
        void OnPointerClick(PointerEventData&) override { ++*n_; }
        int* n_;
    };
    list->InitListView(20, [&](ListView& l, int) {
        GameObject* item = l.GetNewItem("Row");
        if (!item->GetComponent<Clicker>()) item->AddComponent<Clicker>(&clicks);
        return item;
    });
    Click(At(0, 120)); // on item 0
    EXPECT_EQ(clicks, 1);
    // Outside the viewport the items are clipped away.
    list->SetScrollPosition(0);
    ASSERT_NE(list->GetShownItem(3), nullptr); // item 3 reaches below the viewport (-125 .. -225)
    EXPECT_EQ(EventSystem::Get().Raycast(At(0, -200)), nullptr);
    EXPECT_NE(EventSystem::Get().Raycast(At(0, -150)), nullptr);
}

} // namespace
