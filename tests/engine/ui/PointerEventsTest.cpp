// Click against drag: a press and release over the same object clicks; moving the pointer the
// drag threshold or more begins a drag instead, and drag events go to the nearest drag handler
// up the hierarchy.

#include "PointerRecorder.h"
#include "UiFixture.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

class PointerEvents : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A draggable card with a clickable badge on it, and a plain picture inside the card.
        card = MakeImage("Card", nullptr, {0, 0}, {400, 400});
        card->AddComponent<DragRecorder>(&log);
        badge = MakeImage("Badge", card, {150, 150}, {80, 80});
        badge->AddComponent<PressRecorder>(&log);
        picture = MakeImage("Picture", card, {-100, -100}, {100, 100});
        other = MakeImage("Other", nullptr, {0, 500}, {100, 100});
        other->AddComponent<PressRecorder>(&log);
    }
    PointerLog log;
    GameObject* card = nullptr;
    GameObject* badge = nullptr;
    GameObject* picture = nullptr;
    GameObject* other = nullptr;
};

struct MoveCase {
    const char* name;
    float distance; // how far the pointer moves before the release, in window pixels
    Events expected;
};

class ClickOrDrag : public PointerEvents, public testing::WithParamInterface<MoveCase> {};

TEST_P(ClickOrDrag, DependsOnTheDragThreshold) {
    const MoveCase& c = GetParam();
    Vector2 start = At(150, 150);
    Down(start);
    Frame();
    Move({start.x + c.distance, start.y});
    Frame();
    Up({start.x + c.distance, start.y});
    Frame();
    EXPECT_EQ(log.events, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Threshold, ClickOrDrag,
    testing::Values(MoveCase{"still", 0.0f, {"Badge:down", "Badge:up", "Badge:click"}},
                    MoveCase{"just under the threshold", 9.9f, {"Badge:down", "Badge:up", "Badge:click"}},
                    // The press ends when the drag begins; the card (nearest drag handler) drags.
                    MoveCase{
                        "at the threshold", 10.0f, {"Badge:down", "Badge:up", "Card:begin", "Card:drag", "Card:end"}},
                    MoveCase{"far", 30.0f, {"Badge:down", "Badge:up", "Card:begin", "Card:drag", "Card:end"}}),
    [](const testing::TestParamInfo<MoveCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            if (ch == ' ') ch = '_';
        }
        return n;
    });

TEST_F(PointerEvents, DragEventsGoToTheNearestHandlerUpTheHierarchyWithDeltas) {
    Vector2 p = At(-100, -100); // on the picture, which has no handlers of its own
    ASSERT_EQ(EventSystem::Get().Raycast(p), picture);
    Down(p);
    Move({p.x + 4, p.y}); // under the threshold: nothing yet
    Move({p.x + 20, p.y + 5}); // begins, and drags at once
    Move({p.x + 35, p.y + 5});
    Up({p.x + 35, p.y + 5});
    Frame();
    EXPECT_EQ(log.events, (Events{"Card:begin", "Card:drag", "Card:drag", "Card:end"}));
    ASSERT_EQ(log.dragDeltas.size(), 2u);
    EXPECT_EQ(log.dragDeltas[0], Vector2(16, 5));
    EXPECT_EQ(log.dragDeltas[1], Vector2(15, 0));
}

TEST_F(PointerEvents, ReleaseOverAnotherObjectIsNoClick) {
    Down(At(150, 150));
    Up(At(0, 500)); // over Other; no movement events in between
    Frame();
    EXPECT_EQ(log.events, (Events{"Badge:down", "Badge:up"}));
}

TEST_F(PointerEvents, PressOnNothingAndStrayEventsDoNothing) {
    Move(At(0, 0)); // not pressed: no hover events
    Up(At(0, 0)); // never went down
    Down(At(-500, 900)); // nothing there
    Move(At(0, 0));
    Up(At(0, 0));
    Frame();
    EXPECT_TRUE(log.events.empty());
}

TEST_F(PointerEvents, PointersAreTrackedApart) {
    Down(At(150, 150), 1);
    Down(At(0, 500), 2);
    Up(At(0, 500), 2);
    Up(At(150, 150), 1);
    Frame();
    EXPECT_EQ(log.events, (Events{"Badge:down", "Other:down", "Other:up", "Other:click", "Badge:up", "Badge:click"}));
}

TEST_F(PointerEvents, LostReleaseEndsTheDragBeforeTheNextPress) {
    Down(At(-100, -100));
    Move(At(-50, -100));
    Frame();
    // The release never arrived; the next press must not leave the card dragging.
    Down(At(0, 500));
    Up(At(0, 500));
    Frame();
    EXPECT_EQ(log.events, (Events{"Card:begin", "Card:drag", "Card:end", "Other:down", "Other:up", "Other:click"}));
}

TEST_F(PointerEvents, EventsAreDispatchedInThePointerPhaseOfTheNextFrame) {
    Down(At(150, 150));
    Up(At(150, 150));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(EventSystem::Get().pendingCount(), 2u);
    Frame();
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_EQ(EventSystem::Get().pendingCount(), 0u);
}

TEST_F(PointerEvents, HandlerThatDeactivatesItsObjectIsSafe) {
    class Hider : public Component, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { gameObject()->SetActive(false); }
    };
    other->AddComponent<Hider>();
    Down(At(0, 500));
    Up(At(0, 500));
    Frame();
    // The recorder got the down before the hider ran; afterwards the object is inactive and
    // neither its up nor a click reach it.
    EXPECT_EQ(log.events, (Events{"Other:down"}));
    EXPECT_FALSE(other->activeSelf());
}

} // namespace
