#include "support/GameTestWorld.h"
#include "support/TableLines.h"

#include "core/base/EventName.h"
#include "engine/assets/AssetAddress.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/UICard.h"

using namespace engine;

namespace {

// A run on the real card template, dragged with the pointer the way a finger would.
class SwipeCardTest : public GameTestWorld {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        Screen::SetSize(1080, 1920);
        SetTable(&TableManager::ordinaryRandomEventTable,
                 {TableLine(RandomEventLine{.id = 1, .rightLandTax = 5, .rightPeople = -3, .leftHealth = 7}),
                  TableLine(RandomEventLine{.id = 2}), TableLine(RandomEventLine{.id = 3})});
        BuildRunScene();
        GameObject::Find("GameRoot/UICamera/Canvas")->AddComponent<Canvas>();
        counts = Capture<int>(EventName::UpdataEventCount);
        landTax = Capture<float, int>(EventName::UpdatalandTax);
        health = Capture<float, int>(EventName::UpdataHeath);
        people = Capture<float, int>(EventName::UpdataPeople);
        StartRun();
        StepFrames(60); // the first card is bound and turns face up
    }

    // A new run of a player who has not seen the swipe guide yet, its first card face up; the
    // guide's overlay.
    Transform* StartRunWithSwipeGuide() {
        GameManager* gm = GameManager::Instance();
        gm->ClearGame();
        gm->isCoure_1 = true;
        gamePanel()->transform()->Find("Operation/Text")->gameObject()->AddComponent<Text>();
        StartRun();
        StepFrames(60);
        return gamePanel()->transform()->Find("Operation");
    }

    // Press on the card's centre, move `dx` window pixels sideways over a few frames, let the
    // card catch up with the finger, then let go.
    void Drag(UICard* card, float dx) {
        Vector3 c = card->transform()->position();
        EventSystem::PointerDown(3, {c.x, c.y});
        StepFrames(1);
        for (int i = 1; i <= 10; ++i) {
            EventSystem::PointerMove(3, {c.x + dx * float(i) / 10.0f, c.y});
            StepFrames(1);
        }
        StepFrames(20);
        EventSystem::PointerUp(3, {c.x + dx, c.y});
        StepFrames(1);
    }

    std::shared_ptr<std::vector<std::tuple<int>>> counts;
    std::shared_ptr<std::vector<std::tuple<float, int>>> landTax, health, people;
};

TEST_F(SwipeCardTest, ReleasedPastTheRightMarkerTheCardCommitsAndTheNextIsSettledAFifthOfASecondLater) {
    UICard* first = TopCard();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsFront());
    int firstId = first->CardId();
    ASSERT_EQ(firstId, 1);
    counts->clear();
    Drag(first, 400);

    ASSERT_EQ(counts->size(), 1u);
    EXPECT_EQ(std::get<0>((*counts)[0]), 1);
    ASSERT_EQ(landTax->size(), 1u);
    EXPECT_EQ((*landTax)[0], std::make_tuple(55.0f, 5));
    ASSERT_EQ(people->size(), 1u);
    EXPECT_EQ((*people)[0], std::make_tuple(47.0f, -3));
    EXPECT_TRUE(health->empty());
    // The committed card went back to the pool; a replacement is queued behind the new head.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(GameManager::Instance()->cardQueue.size(), 3u);
    UICard* next = TopCard();
    ASSERT_NE(next, first);
    EXPECT_EQ(next->GetCardType(), CardType::无); // not bound until the settle
    StepFrames(9); // 10 frames: 0.17 s
    EXPECT_EQ(next->GetCardType(), CardType::无);
    StepFrames(4); // past 0.2 s: the settle binds the next event and turns it over
    EXPECT_EQ(next->GetCardType(), CardType::普通随机);
    EXPECT_NE(next->CardId(), firstId);
    StepFrames(40);
    EXPECT_TRUE(next->IsFront());
}

TEST_F(SwipeCardTest, ReleasedPastTheLeftMarkerTheCardTakesTheLeftAnswer) {
    counts->clear();
    Drag(TopCard(), -400);
    ASSERT_EQ(counts->size(), 1u);
    ASSERT_EQ(health->size(), 1u);
    EXPECT_EQ((*health)[0], std::make_tuple(57.0f, 7));
    EXPECT_TRUE(landTax->empty());
    EXPECT_EQ(GameManager::Instance()->continuousRightCount, 0);
}

TEST_F(SwipeCardTest, TwoAnswersTakenBackInARowRestoreValuesCounterCardAndStreak) {
    GameManager* gm = GameManager::Instance();
    gm->continuousRightCount = 4;
    UICard* first = TopCard();
    ASSERT_EQ(first->CardId(), 1);
    Drag(first, 400); // right: landTax +5, people -3
    StepFrames(60);
    const int secondId = TopCard()->CardId();
    Drag(TopCard(), -400); // left: no change
    StepFrames(60);
    ASSERT_EQ(std::make_tuple(gm->landTax, gm->health, gm->people, gm->eventCount, gm->continuousRightCount),
              std::make_tuple(55, 50, 47, 2, 0));

    gm->BackLastChoice();
    StepFrames(60);
    EXPECT_EQ(TopCard()->CardId(), secondId);
    EXPECT_EQ(std::make_tuple(gm->landTax, gm->health, gm->people, gm->eventCount, gm->continuousRightCount),
              std::make_tuple(55, 50, 47, 1, 5));
    gm->BackLastChoice();
    StepFrames(60);
    EXPECT_EQ(TopCard()->CardId(), 1);
    EXPECT_TRUE(TopCard()->IsFront());
    // The first card's own answer is taken back: its right side, not the side released last.
    EXPECT_EQ(std::make_tuple(gm->landTax, gm->health, gm->people, gm->eventCount, gm->continuousRightCount),
              std::make_tuple(50, 50, 50, 0, 4));
}

TEST_F(SwipeCardTest, TheValueMarksShowAsSoonAsTheFingerRestsPastFiftyUnits) {
    auto marks = Capture<int, int>(EventName::ValueChanageIconTip);
    UICard* card = TopCard();
    ASSERT_EQ(card->CardId(), 1);
    Vector3 c = card->transform()->position();
    EventSystem::PointerDown(3, {c.x, c.y});
    StepFrames(1);
    // The drag begins 20 units out; from there the card keeps its place under the finger.
    const float begin = c.x + 20;
    EventSystem::PointerMove(3, {begin, c.y});
    StepFrames(1);
    marks->clear();
    EventSystem::PointerMove(3, {begin + 60, c.y});
    StepFrames(1);
    // In the frame of the move: the right side's marks (landTax +5, people -3), although the
    // card itself is still on its way.
    EXPECT_LT(card->transform()->localPosition().x, 51.0f);
    EXPECT_EQ(*marks, (std::vector<std::tuple<int, int>>{{1, 5}, {4, -3}}));
    marks->clear();
    EventSystem::PointerMove(3, {begin + 40, c.y});
    StepFrames(1);
    EXPECT_EQ(*marks, (std::vector<std::tuple<int, int>>{{0, 0}})) << "within 50 units: no marks";
    marks->clear();
    EventSystem::PointerMove(3, {begin - 51, c.y});
    StepFrames(1);
    EXPECT_EQ(*marks, (std::vector<std::tuple<int, int>>{{2, 7}})) << "the left side's marks from 51 units";
    EventSystem::PointerUp(3, {begin - 51, c.y});
    StepFrames(30);
}

TEST_F(SwipeCardTest, AFlickPastTheMarkerCommitsHoweverFewFramesTheCardHadToFollow) {
    // The marker stands 300 units out; the finger goes 400 and lets go 0, 1 or 2 frames later
    // (the run has three events to answer).
    for (int frames = 0; frames <= 2; ++frames) {
        for (float dx : {frames == 1 ? -400.0f : 400.0f}) {
            UICard* card = TopCard();
            ASSERT_TRUE(card->IsFront()) << frames;
            counts->clear();
            Vector3 c = card->transform()->position();
            EventSystem::PointerDown(3, {c.x, c.y});
            StepFrames(1);
            EventSystem::PointerMove(3, {c.x + dx * 0.1f, c.y});
            StepFrames(1);
            // The last move and the release in the same frame (0) or 1 or 2 frames apart.
            EventSystem::PointerMove(3, {c.x + dx, c.y});
            StepFrames(frames);
            EventSystem::PointerUp(3, {c.x + dx, c.y});
            StepFrames(1);
            EXPECT_EQ(counts->size(), 1u) << "a flick released after " << frames << " frames, " << dx;
            StepFrames(60);
        }
    }
    EXPECT_EQ(GameManager::Instance()->eventCount, 3);
}

TEST_F(SwipeCardTest, ReleasedShortOfAMarkerTheCardSpringsBackFaceUpAndCanBeDraggedAgain) {
    UICard* card = TopCard();
    Vector3 rest = card->transform()->position();
    counts->clear();
    Drag(card, 150);
    StepFrames(40); // the spring-back animations
    EXPECT_TRUE(counts->empty());
    EXPECT_EQ(TopCard(), card);
    EXPECT_TRUE(card->IsFront());
    EXPECT_NEAR(card->transform()->position().x, rest.x, 0.5f);
    EXPECT_NEAR(card->transform()->localScale().x, 1.0f, 0.01f);
    Drag(card, -400);
    EXPECT_EQ(counts->size(), 1u);
}

TEST_F(SwipeCardTest, TheGuideShowsOnTheFirstFaceUpCardAndEndsWithTheFirstDrag) {
    Transform* overlay = StartRunWithSwipeGuide();
    GameManager* gm = GameManager::Instance();
    GameObject* operation = GameObject::Find("GameRoot/UICamera/Canvas/GamePanel(Clone)/Operation");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_NE(operation, nullptr);
    EXPECT_EQ(overlay->childCount(), 6); // the four frames, the text and the hand
    UICard* card = TopCard();
    Vector3 c = card->transform()->position();
    EventSystem::PointerDown(3, {c.x, c.y});
    StepFrames(1);
    EventSystem::PointerMove(3, {c.x + 60, c.y});
    StepFrames(2);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(gm->isCoure_1);
    EventSystem::PointerUp(3, {c.x + 60, c.y});
    StepFrames(30);
}

TEST_F(SwipeCardTest, AGuideNeverAnsweredGoesAwayWithTheRunAndComesBackWithTheNext) {
    Transform* overlay = StartRunWithSwipeGuide();
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(overlay->gameObject()->activeSelf());
    gm->ClearGame(); // the player leaves the game screen
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(gm->isCoure_1);
    StartRun();
    StepFrames(60);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(overlay->childCount(), 6); // one hand, not two
}

} // namespace
