// Run state and card drawing: run start, the value adders and the counter, the streak, the
// card queue, the walk through the stage pools into the main line, and clearing a run.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/EventName.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "support/GameTestWorld.h"
#include "support/TableLines.h"

namespace {

using Ids = std::vector<int>;
using Card = std::pair<CardType, int>;

// The tests here drive the GameManager singleton through the life of a run and read the results
// back from its public fields, the top card, captured events and the log. Rows go into the tables
// first, because starting a run fills the stage pools from them. StartRun then shows the first
// card, and each further draw is forced by settling a blank card. Event captures have to be in
// place before the step that sends the event. Since draws are random, the expected results are
// sets of ids or counts rather than one fixed sequence.
const std::string kStage1Title = "Assets/HotUpDate/Sprites/_0004_第一关.png";
const std::string kStage2Title = "Assets/HotUpDate/Sprites/_0003_第二关.png";
const std::string kStage3Title = "Assets/HotUpDate/Sprites/_0002_第三关.png";
const std::string kStage4Title = "Assets/HotUpDate/Sprites/_0001_第四关.png";
const std::string kMainStoryTitle = "Assets/HotUpDate/Sprites/_0000_主线故事.png";

class RunTest : public GameTestWorld {
protected:
    // Fetched anew on each call rather than kept, because a test may reset the instance and a
    // stored pointer would then be stale.
    static GameManager* gm() { return GameManager::Instance(); }

    // What the top card shows.
    static Card Shown() {
        // With no card at all the id is -1, which keeps that case apart from a card that is there
        // but holds no event: that one reads as 无 with id 0.
        UICard* top = TopCard();
        return top ? Card{top->GetCardType(), top->CardId()} : Card{CardType::无, -1};
    }

    // The settle of a card with no story of its own: the next card comes from the draw.
    static Card DrawNext() {
        // Kind 无 with id 0 names no event row, so no ending or next id can come from the choice
        // and the settle falls through to the pools. This relies on the four values staying away
        // from the limits that trigger value endings.
        gm()->SettleCard(0, CardType::无, 0, 0);
        return Shown();
    }

    // Stage 1: random 1 and 2; stage 2: nothing; stage 3: branch entry 30 (31 is no entry);
    // stage 4: random 40; main line of course 1: entries 50 and 51 (52 is no entry, 60 is of
    // course 2). Course 2 has random 70 in stage 1.
    void SetUpCourse() {
        // Row 70 must never turn up in a course 1 run, although its stage matches.
        SetTable(&TableManager::ordinaryRandomEventTable,
                 {TableLine(RandomEventLine{.id = 1, .course = 1, .stage = 1}),
                  TableLine(RandomEventLine{.id = 2, .course = 1, .stage = 1}),
                  TableLine(RandomEventLine{.id = 40, .course = 1, .stage = 4}),
                  TableLine(RandomEventLine{.id = 70, .course = 2, .stage = 1})});
        // Stage 3 has no random events, so its pool holds the branch key alone and the draw from
        // it is certain to be 30.
        SetTable(&TableManager::branchEventTable,
                 {TableLine(BranchEventLine{.id = 30, .isEntry = true, .course = 1, .stage = 3}),
                  TableLine(BranchEventLine{.id = 31, .isEntry = false, .course = 1, .stage = 3})});
        // Rows 52 and 60 each miss one of the two conditions for a main-line draw, being an entry
        // and being of the run's course, so drawing either one shows which filter failed.
        SetTable(&TableManager::mainCircuitEventTable,
                 {TableLine(MainEventLine{.id = 50, .isEntry = true, .course = 1}),
                  TableLine(MainEventLine{.id = 51, .isEntry = true, .course = 1}),
                  TableLine(MainEventLine{.id = 52, .isEntry = false, .course = 1}),
                  TableLine(MainEventLine{.id = 60, .isEntry = true, .course = 2})});
    }

    // A capture stores the arguments of each event as a tuple; this unwraps the single string so
    // that the order of requests can be compared with a plain list.
    static std::vector<std::string> Addresses(const std::vector<std::tuple<std::string>>& titles) {
        std::vector<std::string> out;
        for (const auto& [address] : titles) out.push_back(address);
        return out;
    }
};

// Of the random rows, 12 is left out for its course; of the branch rows, 22 is left out as no
// entry. The remaining ids keep their table order, hence {11, 14}.
TEST_F(RunTest, InitCountSystem_ResetsTheRunAndFillsEachStagePoolWithTheCoursesEvents) {
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 11, .course = 2, .stage = 1}),
                                                       TableLine(RandomEventLine{.id = 12, .course = 1, .stage = 1}),
                                                       TableLine(RandomEventLine{.id = 13, .course = 2, .stage = 3}),
                                                       TableLine(RandomEventLine{.id = 14, .course = 2, .stage = 1})});
    SetTable(&TableManager::branchEventTable,
             {TableLine(BranchEventLine{.id = 21, .isEntry = true, .course = 2, .stage = 1}),
              TableLine(BranchEventLine{.id = 22, .isEntry = false, .course = 2, .stage = 1}),
              TableLine(BranchEventLine{.id = 23, .isEntry = true, .course = 2, .stage = 4})});
    GameManager* g = gm();
    // The fields start away from their initial values, so a reset that skips one of them shows up.
    g->landTax = -3;
    g->health = 140;
    g->subject = 0;
    g->people = 99;
    g->eventCount = 57;
    g->reservedValue2 = 9;
    // The two title flags part ways here: the stage flag is cleared for the new run, while the
    // main-story flag outlives it.
    g->isShowStage2 = true;
    g->isShowMainStory = true;
    g->course = 2;
    // Creating the manager or loading tables may have logged already, and the log is compared as a
    // whole below.
    engine::Debug::ClearLines();

    g->InitCountSystem();

    EXPECT_EQ(std::make_tuple(g->landTax, g->health, g->subject, g->people), std::make_tuple(50, 50, 50, 50));
    EXPECT_EQ(g->eventCount, 0);
    EXPECT_EQ(g->reservedValue2, 0);
    EXPECT_FALSE(g->isShowStage2);
    EXPECT_TRUE(g->isShowMainStory) << "the main-story title is requested once per process";
    // A kind without events gets no key, so a pool is empty exactly when it has nothing to deal.
    // The draw relies on this to skip a stage.
    EXPECT_EQ(g->cardPool1, (CardPool{{CardType::普通随机, {11, 14}}, {CardType::支线, {21}}}));
    EXPECT_TRUE(g->cardPool2.empty());
    EXPECT_EQ(g->cardPool3, (CardPool{{CardType::普通随机, {13}}}));
    EXPECT_EQ(g->cardPool4, (CardPool{{CardType::支线, {23}}}));
    // The full list is compared in order, so adding, dropping or moving a log line in
    // InitCountSystem makes this fail.
    EXPECT_EQ(engine::Debug::Lines(),
              (std::vector<std::string>{"计数系统初始化", "-----------buff提示框slot数量-----------------0",
                                        "关卡1的池子游戏2"}));
}

// The pools are rebuilt, not appended to; otherwise id 5 would be listed twice after the second
// call and could be dealt twice in one run.
TEST_F(RunTest, InitCountSystem_TwiceWithoutClearingDealsNoEventTwice) {
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 5, .stage = 2})});
    gm()->InitCountSystem();
    gm()->InitCountSystem();
    EXPECT_EQ(gm()->cardPool2, (CardPool{{CardType::普通随机, {5}}}));
}

// One loop covers four adders through member pointers, so each adder is tied to its own field and
// event.
TEST_F(RunTest, ValueAdders_ChangeTheirValueWithoutBoundsAndReportNewValueAndDelta) {
    struct Adder {
        void (GameManager::*add)(int32_t);
        int32_t GameManager::*value;
        const std::string& event;
    };
    const std::vector<Adder> adders = {{&GameManager::AddLandTax, &GameManager::landTax, EventName::UpdatalandTax},
                                       {&GameManager::AddHealth, &GameManager::health, EventName::UpdataHeath},
                                       {&GameManager::AddSubject, &GameManager::subject, EventName::UpdataSubject},
                                       {&GameManager::AddPeople, &GameManager::people, EventName::UpdataPeople}};
    for (const Adder& adder : adders) {
        SCOPED_TRACE(adder.event);
        // Both singletons are renewed for each adder: the value must start from 50 again, and
        // captures of the previous round must not go on listening. The captures below therefore
        // have to come after the reset.
        GameManager::ResetInstanceForTests();
        EventCenter::ResetInstanceForTests();
        std::map<std::string, std::shared_ptr<std::vector<std::tuple<float, int>>>> seen;
        // All four events are captured, not just the expected one, so that an adder reporting
        // under a neighbour's name is noticed.
        for (const Adder& other : adders) seen[other.event] = Capture<float, int>(other.event);
        GameManager* g = gm();

        (g->*adder.add)(0);
        // The steps run 50 + 0 = 50, 50 - 55 = -5 and -5 + 135 = 130, passing below 0 and above
        // 100 to show that nothing is clamped.
        EXPECT_EQ(g->*adder.value, 50);
        (g->*adder.add)(-55);
        EXPECT_EQ(g->*adder.value, -5);
        (g->*adder.add)(135);
        EXPECT_EQ(g->*adder.value, 130);

        using Seen = std::vector<std::tuple<float, int>>;
        // The first element is the value after the change, as a float, and the second is the delta
        // as passed in.
        EXPECT_EQ(*seen[adder.event], (Seen{{-5.0f, -55}, {130.0f, 135}})) << "a zero delta sends nothing";
        for (const Adder& other : adders) {
            if (other.event != adder.event) {
                EXPECT_TRUE(seen[other.event]->empty()) << other.event;
            }
        }
    }
}

// The flag is true for an undo. The count goes 0, 1, 2, 1, and the event carries the count after
// each change, not the step. The three kinds used here weigh the same.
TEST_F(RunTest, ChangeEventCount_CountsUpOnCommitAndDownOnUndoAndReportsTheCount) {
    auto counts = Capture<int>(EventName::UpdataEventCount);
    gm()->ChangeEventCount(CardType::主线, false);
    gm()->ChangeEventCount(CardType::数值结局, false);
    gm()->ChangeEventCount(CardType::支线, true);
    EXPECT_EQ(gm()->eventCount, 1);
    EXPECT_EQ(*counts, (std::vector<std::tuple<int>>{{1}, {2}, {1}}));
}

// Three right choices before the clear and two after it give 5, so neither ClearGame nor the next
// run start may touch the streak.
TEST_F(RunTest, RightStreak_CountsRightChoicesAcrossRunsAndALeftChoiceEndsIt) {
    BuildRunScene();
    SetUpCourse();
    StartRun();
    for (int i = 0; i < 3; ++i) gm()->UpdateRightStreak(true);
    gm()->ClearGame();
    StartRun();
    gm()->UpdateRightStreak(true);
    gm()->UpdateRightStreak(true);
    EXPECT_EQ(gm()->continuousRightCount, 5);
    gm()->UpdateRightStreak(false);
    EXPECT_EQ(gm()->continuousRightCount, 0);
}

TEST_F(RunTest, AddHistory_AppendsTheCommittedCardsOldestFirst) {
    gm()->AddHistory(EventRecord(4, CardType::普通随机));
    gm()->AddHistory(EventRecord(9, CardType::主线));
    EXPECT_EQ(gm()->choiceHistory, (std::vector<EventRecord>{{4, CardType::普通随机}, {9, CardType::主线}}));
}

TEST_F(RunTest, InitCardQueue_DealsThreeCardsAndShowsTheFirstEventOnTheTopOne) {
    BuildRunScene();
    SetUpCourse();
    StartRun();
    // An assertion rather than an expectation, because front() on an empty queue below would be
    // undefined.
    ASSERT_EQ(gm()->cardQueue.size(), 3u);
    const Card first = Shown();
    EXPECT_EQ(first.first, CardType::普通随机);
    EXPECT_TRUE(first.second == 1 || first.second == 2) << first.second;
    EXPECT_EQ(cardList()->transform()->childCount(), 3);
    // Queue order and child order run opposite ways: the front of the queue is the last child,
    // since later siblings are drawn over earlier ones.
    EXPECT_EQ(cardList()->transform()->GetChild(2)->gameObject(), gm()->cardQueue.front().get())
        << "the head of the queue is the card drawn on top";
}

TEST_F(RunTest, DequeueCard_TakesTheTopCardOffAndDealsAReplacementAtTheBack) {
    BuildRunScene();
    SetUpCourse();
    StartRun();
    // Raw pointers serve as identities only; the queue goes on owning the cards.
    engine::GameObject* second = gm()->cardQueue[1].get();
    engine::GameObject* third = gm()->cardQueue[2].get();
    engine::Debug::ClearLines();

    gm()->DequeueCard(0, CardType::无);

    ASSERT_EQ(gm()->cardQueue.size(), 3u);
    // The second and third cards each move up one place, which shows that the replacement joined
    // behind them.
    EXPECT_EQ(gm()->cardQueue[0].get(), second);
    EXPECT_EQ(gm()->cardQueue[1].get(), third);
    const auto& lines = engine::Debug::Lines();
    // Guards the two index reads. Dealing the replacement may log more, so only the first two
    // lines are fixed.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "卡片出队啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦");
    EXPECT_EQ(lines[1], "======================================2");
}

// No run is started, so the queue is empty. The missing card is reported as one error, yet the
// replacement is still dealt and the queue ends with 1 card.
TEST_F(RunTest, DequeueCard_WithAnEmptyQueueStillDealsACard) {
    BuildRunScene();
    gm()->DequeueCard(0, CardType::无);
    EXPECT_EQ(gm()->cardQueue.size(), 1u);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(RunTest, Draw_WalksTheStagesInOrderThenTheMainLineRequestingEachTitleOnce) {
    BuildRunScene();
    SetUpCourse();
    // Captured before StartRun, because drawing the first card already requests the stage 1 title.
    auto titles = Capture<std::string>(EventName::OpenLevelTip);
    StartRun();
    std::vector<Card> drawn = {Shown()};
    // Six cards in all: two from stage 1, one each from stages 3 and 4, and two from the main
    // line.
    for (int i = 0; i < 5; ++i) drawn.push_back(DrawNext());
    // One frame runs before the titles are read, so that a request delivered with the next frame
    // is counted as well.
    StepFrames(1);

    // The order within stage 1 is random, so the ids are compared as a set; a repeated id would
    // leave it with one element.
    std::set<int> stage1 = {drawn[0].second, drawn[1].second};
    EXPECT_EQ(drawn[0].first, CardType::普通随机);
    EXPECT_EQ(drawn[1].first, CardType::普通随机);
    EXPECT_EQ(stage1, (std::set<int>{1, 2})) << "an id leaves its pool when it is drawn";
    EXPECT_EQ(drawn[2], Card(CardType::支线, 30)) << "stage 2 has no events; 31 is no entry";
    EXPECT_EQ(drawn[3], Card(CardType::普通随机, 40));
    // Main-line draws may repeat an id, so the two cards are not required to differ.
    for (size_t i = 4; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].first, CardType::主线);
        EXPECT_TRUE(drawn[i].second == 50 || drawn[i].second == 51) << drawn[i].second;
    }
    // Stage 2 is passed over without a title, and the second main-line card requests none.
    EXPECT_EQ(Addresses(*titles),
              (std::vector<std::string>{kStage1Title, kStage3Title, kStage4Title, kMainStoryTitle}));
    EXPECT_EQ(CountLogged("在卡池1选取卡牌"), 2);
    EXPECT_EQ(CountLogged("在卡池2选取卡牌"), 0);
    EXPECT_EQ(CountLogged("在卡池3选取卡牌"), 1);
    EXPECT_EQ(CountLogged("在卡池4选取卡牌"), 1);
    EXPECT_EQ(CountLogged("随机选取的键: 支线, 对应的值: 30"), 1);
    EXPECT_EQ(CountLogged("随机选取的键: 普通随机, 对应的值: 40"), 1);
    EXPECT_TRUE(gm()->cardPool1.empty() && gm()->cardPool3.empty() && gm()->cardPool4.empty())
        << "a key goes with its last id";
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(RunTest, Draw_RequestsStageTitlesAgainEachRunButTheMainStoryTitleOnlyOnce) {
    BuildRunScene();
    SetUpCourse();
    auto titles = Capture<std::string>(EventName::OpenLevelTip);
    StartRun();
    // StartRun shows the first card and four draws follow, which ends on the first main-line card,
    // so all four titles have been requested.
    for (int i = 0; i < 4; ++i) DrawNext();
    StepFrames(1);
    ASSERT_EQ(titles->size(), 4u);
    titles->clear();

    gm()->ClearGame();
    StartRun();
    // One draw more than before, so the last card is well inside the main line and a repeated
    // main-story title would have been caught.
    for (int i = 0; i < 5; ++i) DrawNext();
    StepFrames(1);
    EXPECT_EQ(Addresses(*titles), (std::vector<std::string>{kStage1Title, kStage3Title, kStage4Title}));
    EXPECT_EQ(Shown().first, CardType::主线);
}

// The kind is picked first and the id within it second. Picking evenly over ids would give the one
// branch event about 400 / 31, or 13 hits, instead of about 200.
TEST_F(RunTest, Draw_TakesABranchEntryOrARandomEventWithEqualChanceWhateverTheirNumbers) {
    std::vector<std::string> randoms;
    for (int id = 100; id < 130; ++id) randoms.push_back(TableLine(RandomEventLine{.id = id}));
    SetTable(&TableManager::ordinaryRandomEventTable, randoms);
    SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 7, .isEntry = true})});
    BuildRunScene();
    int branches = 0;
    const int runs = 400;
    for (int i = 0; i < runs; ++i) {
        // Clearing first returns the cards of the previous round; on the first round there is no
        // run yet, and the call must cope with that.
        gm()->ClearGame();
        StartRun();
        branches += Shown() == Card(CardType::支线, 7) ? 1 : 0;
    }
    // One half, with a margin of about five standard deviations.
    EXPECT_GT(branches, 150);
    // With 400 fair picks the mean is 200 and the standard deviation is the root of 400 * 0.25,
    // which is 10, so 150 and 250 lie five deviations away.
    EXPECT_LT(branches, 250);
}

TEST_F(RunTest, Draw_ACourseWithoutMainLineEntriesLeavesTheTopCardEmptyAndSaysWhy) {
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 1})});
    SetTable(&TableManager::mainCircuitEventTable, {TableLine(MainEventLine{.id = 50, .isEntry = true, .course = 2})});
    BuildRunScene();
    auto titles = Capture<std::string>(EventName::OpenLevelTip);
    StartRun();
    ASSERT_EQ(Shown(), Card(CardType::普通随机, 1));

    // The single random event is spent, so the draw reaches the main line and finds no entry. The
    // card stays in place without content, hence id 0 and not -1.
    EXPECT_EQ(DrawNext(), Card(CardType::无, 0));
    StepFrames(1);
    EXPECT_EQ(Addresses(*titles), (std::vector<std::string>{kStage1Title})) << "no main story, no title";
    // The flag stays down, so a later run that does reach a main line can still request its title.
    EXPECT_FALSE(gm()->isShowMainStory);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    // Only the table name and the course are looked for, which leaves the rest of the message free
    // to change.
    EXPECT_NE(errors[0].find("MainCircuitEvent.CSV"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("course 1"), std::string::npos) << errors[0];
}

TEST_F(RunTest, ClearGame_PoolsEveryQueuedCardInOrderAndKeepsValuesAndStreak) {
    BuildRunScene();
    SetUpCourse();
    StartRun();
    gm()->AddHistory(EventRecord(1, CardType::普通随机));
    gm()->ChangeEventCount(CardType::普通随机, false);
    gm()->AddPeople(-20);
    gm()->UpdateRightStreak(true);
    // Remembered before the clear, which empties the queue; the pooled objects live on, so the
    // pointers can still be read afterwards.
    std::vector<engine::GameObject*> queued;
    for (const auto& card : gm()->cardQueue) queued.push_back(card.get());
    const float releaseX = gm()->lastReleaseX;

    gm()->ClearGame();

    for (engine::GameObject* card : queued) {
        EXPECT_FALSE(card->activeSelf()) << "back in the pool";
        EXPECT_FALSE(card->GetComponent<UICard>()->IsFront()) << "reset face down";
    }
    EXPECT_TRUE(gm()->cardQueue.empty());
    EXPECT_TRUE(gm()->cardPool1.empty() && gm()->cardPool3.empty() && gm()->cardPool4.empty());
    EXPECT_TRUE(gm()->choiceHistory.empty());
    EXPECT_EQ(gm()->eventCount, 0);
    // 50 - 20 = 30: clearing leaves the values as they were, and it is InitCountSystem that puts
    // them back to 50.
    EXPECT_EQ(gm()->people, 30);
    EXPECT_EQ(gm()->continuousRightCount, 1);
    EXPECT_EQ(gm()->lastReleaseX, releaseX);

    // The pool hands out the object given back longest ago: the next run's cards come back in
    // the order the clearing returned them, which is the queue's order.
    StartRun();
    ASSERT_EQ(gm()->cardQueue.size(), 3u);
    // This order holds only while the pool has no spare card returned earlier than these three, as
    // such a card would be handed out first.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(gm()->cardQueue[i].get(), queued[i]) << i;
}

} // namespace
