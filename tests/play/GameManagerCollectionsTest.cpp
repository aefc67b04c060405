// Collections and progress: new data, loaded data, the unlocks made while cards are shown,
// the seven achievement conditions and the streak, and the book queries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/EventName.h"
#include "core/save/TableRowRef.h"
#include "engine/scene/Debug.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "support/GameTestWorld.h"
#include "support/TableLines.h"

// The fixtures name only the fields they are about; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using States = std::vector<LockState>;
// None is locked, Waiting is unlocked but not yet viewed in its book, and Unlocked is viewed. Seen
// events skip Waiting and go straight from None to Unlocked.
constexpr LockState N = LockState::None;
constexpr LockState W = LockState::Waiting;
constexpr LockState U = LockState::Unlocked;

// Works for any record type with a lockState, so one comparison against a States list checks
// length, order and states together.
template <class Record>
States StatesOf(const std::vector<Record>& list) {
    States out;
    for (const Record& r : list) out.push_back(r.lockState);
    return out;
}

class CollectionsTest : public GameTestWorld {
protected:
    // Asked for anew on each call, so the tests that repeat SetUp and TearDown in a loop don't
    // rely on a pointer from an earlier round.
    static GameManager* gm() { return GameManager::Instance(); }

    // Shows a card as the top card does when it is given content.
    static void Show(int id, CardType kind) { TopCard()->IniCard(id, kind); }

    // A run scene whose first card is random event 1 of course 1.
    void StartShowingRun() {
        // The scene has to stand before the run starts, because StartRun shows the first card at
        // once and so already marks that event as seen.
        BuildRunScene();
        StartRun(gm()->course);
    }

    // Book records for the achievement book with these ids, all locked.
    static std::vector<AchievementBookData> AchievementRecords(const std::vector<int>& ids) {
        // Only the id of each row is filled in. Anything else the manager needs to know about an
        // achievement, such as its condition, has to come from the achievement table.
        std::vector<AchievementBookData> list;
        for (int id : ids) {
            auto row = std::make_shared<AchievementIBookRow>();
            row->id = id;
            list.emplace_back(row);
        }
        return list;
    }
    // Ids count up from firstId, so Records<...>(1, 4) gives a single record with id 4. Each
    // record owns a fresh row that belongs to no table.
    template <class Record, class Row>
    static std::vector<Record> Records(int count, int firstId = 1) {
        std::vector<Record> list;
        for (int i = 0; i < count; ++i) {
            auto row = std::make_shared<Row>();
            row->id = firstId + i;
            list.emplace_back(row);
        }
        return list;
    }
};

// Course 2 collects main event 12, branch event 21 and random event 31; course 1 collects only
// main event 11. The tables are filled in another order than main, branch, random, so the order of
// the entries must come from CreateNewData.
TEST_F(CollectionsTest, CreateNewData_MakesOneLockedEntryPerRowAndEachCoursesEventsMainBranchRandom) {
    std::vector<std::string> achievements;
    for (int id = 1; id <= 10; ++id) achievements.push_back(TableLine(AchievementLine{.id = id}));
    SetTable(&TableManager::achievementIBookTable, achievements);
    // Ids 4 and 2 are deliberately unsorted: finding 4 at index 0 below shows that the book keeps
    // the order of the table.
    SetTable(&TableManager::characterIBookTable,
             {TableLine(CharacterLine{.id = 4}), TableLine(CharacterLine{.id = 2})});
    SetTable(&TableManager::mainCircuitEventEndingTable, {TableLine(StoryEndingLine{.id = 1})});
    SetTable(&TableManager::branchEventEndingTable,
             {TableLine(StoryEndingLine{.id = 1}), TableLine(StoryEndingLine{.id = 2})});
    SetTable(&TableManager::ordinaryRandomEventEndingTable, {TableLine(StoryEndingLine{.id = 3})});
    SetTable(&TableManager::countEndingTable, {TableLine(CountEndingLine{.id = 5, .condition = 1})});
    SetTable(&TableManager::ordinaryRandomEventTable,
             {TableLine(RandomEventLine{.id = 31, .course = 2}), TableLine(RandomEventLine{.id = 32, .course = 4})});
    SetTable(&TableManager::mainCircuitEventTable,
             {TableLine(MainEventLine{.id = 11, .course = 1}), TableLine(MainEventLine{.id = 12, .course = 2})});
    // The table is kept by reference so that the address of its row 21 can be compared with the
    // one the new entry holds.
    auto& branches = SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 21, .course = 2})});
    GameManager* g = gm();
    // The three flags start as the opposite of what is expected at the end, so the checks pass
    // only if CreateNewData writes them.
    g->isCoure_1 = false;
    g->isCoure_2 = false;
    g->isStartPanel = true;
    // Drops whatever was logged during setup, because the check below compares the whole log and
    // not just its last lines.
    engine::Debug::ClearLines();

    g->CreateNewData();

    EXPECT_EQ(engine::Debug::Lines(), (std::vector<std::string>{"新建数据", "数据建立完毕"}));
    ASSERT_EQ(g->i_Book_Achievements.size(), 10u);
    EXPECT_EQ(StatesOf(g->i_Book_Achievements), States(10, N));
    ASSERT_EQ(g->i_Book_Characters.size(), 2u);
    EXPECT_EQ(g->i_Book_Characters[0].peopleData->id, 4);
    EXPECT_EQ(g->i_Book_MainCircuitEventEndings.size(), 1u);
    EXPECT_EQ(g->i_Book_BranchEventEndings.size(), 2u);
    EXPECT_EQ(g->i_Book_OrdinaryRandomEventEndings.size(), 1u);
    EXPECT_EQ(g->i_Book_CountEndings.size(), 1u);

    // An ASSERT, not an EXPECT: a shorter list must end the test here, before indexes 0 to 2 are
    // read.
    ASSERT_EQ(g->eventCountBaseDatas_2.size(), 3u);
    // The entry holds its row through the base type, so a cast that succeeds is what tells which
    // kind of event stands at this position.
    EXPECT_NE(dynamic_cast<const MainCircuitEventRow*>(g->eventCountBaseDatas_2[0].eventData.get()), nullptr);
    EXPECT_EQ(g->eventCountBaseDatas_2[1].eventData.get(), branches.GetRow(21)) << "the table's own row";
    EXPECT_NE(dynamic_cast<const OrdinaryRandomEventRow*>(g->eventCountBaseDatas_2[2].eventData.get()), nullptr);
    EXPECT_EQ(StatesOf(g->eventCountBaseDatas_2), States(3, N));
    EXPECT_EQ(g->eventCountBaseDatas_1.size(), 1u);
    EXPECT_TRUE(g->eventCountBaseDatas_3.empty()) << "an event of course 4 gets no entry";
    EXPECT_TRUE(g->isCoure_1);
    EXPECT_TRUE(g->isCoure_2);
    EXPECT_FALSE(g->isStartPanel);
}

// The arguments of ApplyLoadedData run: achievements, characters, main-line, branch, random and
// count endings, rankings, the seen events of courses 1, 2 and 3, then isCoure_1, isCoure_2 and
// isStartPanel. Several neighbours can be passed as {}, so count positions when changing a call.
TEST_F(CollectionsTest, ApplyLoadedData_TakesOverTheListsAndFlags) {
    auto achievements = AchievementRecords({7, 8});
    achievements[1].lockState = W;
    std::vector<RinkingBaseData> rankings = {{35, "甲"}};
    std::vector<EventCountBaseData> seen2 = Records<EventCountBaseData, BranchEventRow>(2);
    // The address is taken before the list is moved away. Moving the vector leaves the shared row
    // where it is, so the same address must turn up in the manager.
    const EventRowBase* seenRow = seen2[1].eventData.get();

    gm()->ApplyLoadedData(std::move(achievements), {}, {}, {}, {}, Records<CountEndingBookData, CountEndingRow>(3),
                          std::move(rankings), {}, std::move(seen2), {}, false, true, true);

    EXPECT_EQ(StatesOf(gm()->i_Book_Achievements), (States{N, W}));
    EXPECT_EQ(gm()->i_Book_CountEndings.size(), 3u);
    ASSERT_EQ(gm()->rinkingBaseDatas.size(), 1u);
    EXPECT_EQ(gm()->rinkingBaseDatas[0].name, "甲");
    EXPECT_EQ(gm()->eventCountBaseDatas_2[1].eventData.get(), seenRow) << "the records themselves, not copies";
    EXPECT_FALSE(gm()->isCoure_1);
    EXPECT_TRUE(gm()->isCoure_2);
    EXPECT_TRUE(gm()->isStartPanel);
}

// The first showing moves achievement 70 from None to Waiting and sends the tip; the second finds
// it no longer locked and sends none. Character 4 is unlocked because the row of branch event 21
// names it.
TEST_F(CollectionsTest, ShowingABranchEventTwiceMarksItSeenAndTipsItsAchievementOnce) {
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 1})});
    SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 21, .characterId = 4})});
    SetTable(&TableManager::characterIBookTable,
             {TableLine(CharacterLine{.id = 3}), TableLine(CharacterLine{.id = 4})});
    SetTable(&TableManager::achievementIBookTable,
             {TableLine(AchievementLine{.id = 70, .conditionType = 7, .conditionValue = 21}),
              TableLine(AchievementLine{.id = 71, .conditionType = 3, .conditionValue = 21})});
    gm()->CreateNewData();
    StartShowingRun();
    // Capturing starts after the run has shown its first card, so the list holds only tips raised
    // by the two calls below. It fills as events arrive, hence the pointer.
    auto tips = Capture<int>(EventName::OpenAchTipPanel);

    Show(21, CardType::支线);
    Show(21, CardType::支线);

    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{U, U})) << "random 1 (shown first) and branch 21";
    EXPECT_EQ(StatesOf(gm()->i_Book_Characters), (States{N, W}));
    EXPECT_EQ(StatesOf(gm()->i_Book_Achievements), (States{W, N})) << "type 3 is met by a branch ending, not an event";
    EXPECT_EQ(*tips, (std::vector<std::tuple<int>>{{70}}));
}

// Types 1 to 4 compare the value with the id of an ending card, each for its own kind of ending.
// Type 5 compares a counter, type 6 the right-swipe streak, and type 7 the id of a branch event.
TEST_F(CollectionsTest, EveryAchievementConditionTypeIsMetByItsOwnCard) {
    struct Case {
        const char* name;
        int conditionType;
        int conditionValue;
        int shownId;
        CardType shownKind;
        int streak = 0;
        bool tip = false;
    };
    const std::vector<Case> cases = {
        {"value ending", 1, 5, 5, CardType::数值结局},
        {"random ending", 2, 5, 5, CardType::随机结局},
        {"branch ending", 3, 5, 5, CardType::支线结局},
        {"main-line ending", 4, 5, 5, CardType::主线结局},
        {"counter of type 5 (never raised) against 0", 5, 0, 1, CardType::普通随机},
        {"right-swipe streak", 6, 3, 1, CardType::普通随机, 3},
        {"branch event", 7, 21, 21, CardType::支线, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest already runs SetUp before the body and TearDown after it. The extra pair in
        // the loop gives each case fresh tables and lists, so SetUp runs twice before the first
        // case and TearDown twice after the last.
        SetUp();
        SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 1})});
        SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 21})});
        SetTable(&TableManager::mainCircuitEventEndingTable, {TableLine(StoryEndingLine{.id = 5})});
        SetTable(&TableManager::branchEventEndingTable, {TableLine(StoryEndingLine{.id = 5})});
        SetTable(&TableManager::ordinaryRandomEventEndingTable, {TableLine(StoryEndingLine{.id = 5})});
        SetTable(&TableManager::countEndingTable, {TableLine(CountEndingLine{.id = 5, .condition = 1})});
        // The row under test, and a row of every other type that names the same value.
        std::vector<std::string> rows;
        // Only the row of the tested type gets the value of the case; the other six get 99, which
        // no shown id or streak here reaches. In the branch ending case, row 3 holds 5 and the
        // rest hold 99.
        for (int type = 1; type <= 7; ++type) {
            rows.push_back(TableLine(AchievementLine{
                .id = type, .conditionType = type, .conditionValue = type == c.conditionType ? c.conditionValue : 99}));
        }
        SetTable(&TableManager::achievementIBookTable, rows);
        gm()->CreateNewData();
        StartShowingRun();
        // The run's first card has already been checked against the achievements. In the type 5
        // case the counter equals 0 by then, so without this reset the entry would be Waiting
        // before the card under test is shown.
        for (auto& record : gm()->i_Book_Achievements) record.lockState = N;
        // Set after the run has started and just before the card is shown, so the check sees
        // exactly this streak.
        gm()->continuousRightCount = c.streak;
        auto tips = Capture<int>(EventName::OpenAchTipPanel);

        Show(c.shownId, c.shownKind);

        States expected(7, N);
        // Ids and types both run from 1 to 7 in table order, so type 6, for example, is found at
        // index 5.
        expected[c.conditionType - 1] = W;
        EXPECT_EQ(StatesOf(gm()->i_Book_Achievements), expected);
        EXPECT_EQ(tips->size(), c.tip ? 1u : 0u);
        TearDown();
    }
}

// Both rows ask for branch event 21, yet one check unlocks just one entry: the last match in list
// order. CheckAchievements is called directly here, as it needs no card on screen.
TEST_F(CollectionsTest, OfTwoAchievementsNamingTheSameCardOnlyTheLaterUnlocks) {
    SetTable(&TableManager::achievementIBookTable,
             {TableLine(AchievementLine{.id = 1, .conditionType = 7, .conditionValue = 21}),
              TableLine(AchievementLine{.id = 2, .conditionType = 7, .conditionValue = 21})});
    gm()->CreateNewData();
    gm()->CheckAchievements(21, CardType::支线);
    EXPECT_EQ(StatesOf(gm()->i_Book_Achievements), (States{N, W}));
}

// Position decides, not the size of the value. With values 5 and 3, a streak of 9 reaches both
// rows and the second one unlocks, although 5 is the harder goal. With 3 and 5, a streak of 4
// reaches only the first.
TEST_F(CollectionsTest, StreakAchievements_TheLastRowInFileOrderThatTheStreakReachesUnlocks) {
    struct Case {
        std::vector<int> values; // conditionValue of the type-6 rows (ids 1, 2), in file order
        int streak;
        States expected;
    };
    const std::vector<Case> cases = {
        {{3, 5}, 2, {N, N}}, {{3, 5}, 3, {W, N}}, {{3, 5}, 4, {W, N}},
        {{3, 5}, 5, {N, W}}, {{5, 3}, 3, {N, W}}, {{5, 3}, 9, {N, W}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values) + " streak " + std::to_string(c.streak));
        SetUp();
        SetTable(&TableManager::achievementIBookTable,
                 {TableLine(AchievementLine{.id = 1, .conditionType = 6, .conditionValue = c.values[0]}),
                  TableLine(AchievementLine{.id = 2, .conditionType = 6, .conditionValue = c.values[1]})});
        gm()->CreateNewData();
        gm()->continuousRightCount = c.streak;
        // Neither row looks at the card that is passed, so its id plays no part; the streak set
        // above decides alone.
        gm()->CheckAchievements(1, CardType::普通随机);
        EXPECT_EQ(StatesOf(gm()->i_Book_Achievements), c.expected);
        TearDown();
    }
}

TEST_F(CollectionsTest, AnEventIsLookedForInTheRunsCourseOnly) {
    SetTable(&TableManager::ordinaryRandomEventTable,
             {TableLine(RandomEventLine{.id = 1, .course = 1}), TableLine(RandomEventLine{.id = 2, .course = 2})});
    gm()->CreateNewData();
    gm()->course = 1;
    // Event 2 exists, but in the list of course 2, so with course 1 running the call changes
    // neither list.
    gm()->MarkEventSeen(2, CardType::普通随机);
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{N}));
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_2), (States{N}));
    gm()->course = 2;
    gm()->MarkEventSeen(2, CardType::普通随机);
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_2), (States{U}));
    // Course 4 has no list of seen events. The call must leave everything alone, even though
    // course 1 does hold an event with id 1.
    gm()->course = 4;
    gm()->MarkEventSeen(1, CardType::普通随机);
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{N}));
}

// Three kinds of event share id 5, so the id alone is ambiguous. The entries stand in the order
// main, branch, random, which puts the branch event at index 1.
TEST_F(CollectionsTest, SeenMarksMatchTheRowKindAsWellAsTheId) {
    SetTable(&TableManager::mainCircuitEventTable, {TableLine(MainEventLine{.id = 5})});
    SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 5})});
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 5})});
    gm()->CreateNewData();
    gm()->MarkEventSeen(5, CardType::支线);
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{N, U, N}));
    // An ending card is no event: id 5 matches a main event, but the ending kind keeps it from
    // being marked.
    gm()->MarkEventSeen(5, CardType::主线结局);
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{N, U, N}));
}

// The four steps are called one by one with the same ending card, to show which of them react to
// it. Ending 12 is second in its list, so index 1 is the one that changes.
TEST_F(CollectionsTest, AnEndingCardUnlocksItsEndingAndItsAchievementsButNoSeenEventOrCharacter) {
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 1, .characterId = 3})});
    SetTable(&TableManager::characterIBookTable, {TableLine(CharacterLine{.id = 3})});
    SetTable(&TableManager::ordinaryRandomEventEndingTable,
             {TableLine(StoryEndingLine{.id = 1}), TableLine(StoryEndingLine{.id = 12})});
    SetTable(&TableManager::achievementIBookTable,
             {TableLine(AchievementLine{.id = 9, .conditionType = 2, .conditionValue = 12})});
    gm()->CreateNewData();
    auto tips = Capture<int>(EventName::OpenAchTipPanel);

    gm()->CheckAchievements(12, CardType::随机结局);
    gm()->MarkEventSeen(12, CardType::随机结局);
    gm()->UnlockCharacter(12, CardType::随机结局);
    gm()->UnlockEnding(12, CardType::随机结局);

    EXPECT_EQ(StatesOf(gm()->i_Book_OrdinaryRandomEventEndings), (States{N, W}));
    EXPECT_EQ(StatesOf(gm()->i_Book_Achievements), (States{W}));
    EXPECT_TRUE(tips->empty()) << "only an event card raises the achievement tip";
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{N}));
    EXPECT_EQ(StatesOf(gm()->i_Book_Characters), (States{N}));
    // The kind of card picks the list to search. Id 12 exists among the random endings, but the
    // branch list is empty, and the call must neither add an entry nor look elsewhere.
    gm()->UnlockEnding(12, CardType::支线结局);
    EXPECT_TRUE(gm()->i_Book_BranchEventEndings.empty());
}

TEST_F(CollectionsTest, AfterARestartRecordsWithTheirOwnRowsAreStillMarked) {
    SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 21, .characterId = 4})});
    // What the save file gives back: copies of the rows, not the tables' own.
    std::vector<EventCountBaseData> seen;
    // The copy sets only its id. That event 21 belongs to character 4 is written in the table row
    // above.
    auto row = std::make_shared<BranchEventRow>();
    row->id = 21;
    seen.emplace_back(row);
    gm()->ApplyLoadedData({}, Records<CharacterBookData, CharacterIBookRow>(1, 4), {}, {}, {}, {}, {}, std::move(seen),
                          {}, {}, true, true, false);

    // The record's row has another address than the table's, so the match has to go by id and
    // kind; comparing pointers would find nothing.
    gm()->MarkEventSeen(21, CardType::支线);
    gm()->UnlockCharacter(21, CardType::支线);
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{U}));
    EXPECT_EQ(StatesOf(gm()->i_Book_Characters), (States{W}));
}

// No main event 404 is in the table, so there is no row to name a character. Exactly one error
// line is expected and both characters stay locked.
TEST_F(CollectionsTest, UnlockCharacter_ForAnEventItsTableLacksUnlocksNothingAndSaysSo) {
    gm()->ApplyLoadedData({}, Records<CharacterBookData, CharacterIBookRow>(2), {}, {}, {}, {}, {}, {}, {}, {}, true,
                          true, false);
    gm()->UnlockCharacter(404, CardType::主线);
    EXPECT_EQ(StatesOf(gm()->i_Book_Characters), (States{N, N}));
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(CollectionsTest, RecordsWithoutTheirRowAreSkipped) {
    SetTable(&TableManager::achievementIBookTable,
             {TableLine(AchievementLine{.id = 1, .conditionType = 7, .conditionValue = 21})});
    // A default-made record has no row. It is put first so that the search must step over it, not
    // stop at it, to reach the real achievement at index 1.
    std::vector<AchievementBookData> achievements(1);
    achievements.push_back(AchievementRecords({1})[0]);
    std::vector<EventCountBaseData> seen(1);
    gm()->ApplyLoadedData(std::move(achievements), std::vector<CharacterBookData>(1), {}, {}, {},
                          std::vector<CountEndingBookData>(1), {}, std::move(seen), {}, {}, true, true, false);
    gm()->CheckAchievements(21, CardType::支线);
    gm()->MarkEventSeen(21, CardType::支线);
    // The only count ending record has no row and so no id to compare; it must stay locked.
    gm()->UnlockEnding(1, CardType::数值结局);
    EXPECT_EQ(StatesOf(gm()->i_Book_Achievements), (States{N, W}));
    EXPECT_EQ(StatesOf(gm()->eventCountBaseDatas_1), (States{N}));
    EXPECT_EQ(StatesOf(gm()->i_Book_CountEndings), (States{N}));
}

// For books 0 and 1 the result is the zero-based index of the first Waiting entry: {W, N, U, N, W}
// gives 0 and {N, N, U, N, W} gives 4. It is also 0 when nothing waits or the book is empty.
TEST_F(CollectionsTest, ReadNewInBook_MarksNewEntriesViewedAndReturnsWhereTheBookOpens) {
    struct Case {
        int book;
        States before; // achievements for books 0 and 1 (characters), or ignored for book 2
        int expected;
    };
    const std::vector<Case> cases = {
        {0, {W, N, U, N, W}, 0}, {0, {N, N, U, N, W}, 4}, {0, {N, U, N}, 0}, {1, {N, N, W}, 2}, {1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("book " + std::to_string(c.book) + " " + ::testing::PrintToString(c.expected));
        auto list = Records<AchievementBookData, AchievementIBookRow>(static_cast<int>(c.before.size()));
        auto people = Records<CharacterBookData, CharacterIBookRow>(static_cast<int>(c.before.size()));
        // Both lists get the same states, so a case can test either book just by changing its
        // number.
        for (size_t i = 0; i < c.before.size(); ++i) list[i].lockState = people[i].lockState = c.before[i];
        gm()->ApplyLoadedData(std::move(list), std::move(people), {}, {}, {}, {}, {}, {}, {}, {}, true, true, false);

        // Has to be asked before ReadNewInBook, which clears what this looks for.
        EXPECT_EQ(gm()->HasNewInBook(c.book), std::count(c.before.begin(), c.before.end(), W) > 0);
        EXPECT_EQ(gm()->ReadNewInBook(c.book), c.expected);
        States after = c.before;
        // Only Waiting becomes Unlocked; a locked entry must not be opened by looking at the book.
        for (LockState& s : after) s = s == W ? U : s;
        EXPECT_EQ(c.book == 0 ? StatesOf(gm()->i_Book_Achievements) : StatesOf(gm()->i_Book_Characters), after);
        EXPECT_FALSE(gm()->HasNewInBook(c.book));
    }
}

// Counting from one leaves 0 free to mean that no ending is new, which the zero-based result of
// the other two books cannot tell apart from the first entry.
TEST_F(CollectionsTest, ReadNewInBook_CountsEndingPositionsFromOneOverTheFourListsEndToEnd) {
    auto main = Records<MainCircuitEventEndingBookData, MainCircuitEventEndingRow>(5);
    auto branch = Records<BranchEventEndingBookData, BranchEventEndingRow>(4);
    auto random = Records<OrdinaryRandomEventEndingBookData, OrdinaryRandomEventEndingRow>(3);
    auto count = Records<CountEndingBookData, CountEndingRow>(2);
    random[1].lockState = W;
    count[1].lockState = W;
    // An entry that has been viewed already must not count as new. If it did, the result would be
    // 3.
    main[2].lockState = U;
    gm()->ApplyLoadedData({}, {}, std::move(main), std::move(branch), std::move(random), std::move(count), {}, {}, {},
                          {}, true, true, false);

    EXPECT_TRUE(gm()->HasNewInBook(2));
    // 5 + 4 + 2 = 11. The waiting count ending would be 5 + 4 + 3 + 2 = 14, but the first waiting
    // entry wins, and both are marked as viewed by the one call.
    EXPECT_EQ(gm()->ReadNewInBook(2), 11) << "index 1 of the random list, after 5 main-line and 4 branch entries";
    EXPECT_EQ(StatesOf(gm()->i_Book_OrdinaryRandomEventEndings), (States{N, U, N}));
    EXPECT_EQ(StatesOf(gm()->i_Book_CountEndings), (States{N, U}));
    EXPECT_FALSE(gm()->HasNewInBook(2));
    EXPECT_EQ(gm()->ReadNewInBook(2), 0);

    gm()->i_Book_MainCircuitEventEndings[0].lockState = W;
    EXPECT_EQ(gm()->ReadNewInBook(2), 1);
    gm()->i_Book_CountEndings[0].lockState = W;
    // The first count ending follows 5 + 4 + 3 = 12 entries, so its position is 13.
    EXPECT_EQ(gm()->ReadNewInBook(2), 13);
}

TEST_F(CollectionsTest, BookQueriesForANumberThatNamesNoBookChangeAndReportNothing) {
    auto list = AchievementRecords({1});
    list[0].lockState = W;
    gm()->ApplyLoadedData(std::move(list), {}, {}, {}, {}, {}, {}, {}, {}, {}, true, true, false);
    // The books are numbered 0 to 2, so these are the nearest numbers on either side.
    for (int book : {-1, 3}) {
        EXPECT_FALSE(gm()->HasNewInBook(book));
        EXPECT_EQ(gm()->ReadNewInBook(book), 0);
        EXPECT_EQ(gm()->GetBookProgressText(book), "0/0");
        EXPECT_EQ(gm()->GetBookProgress(book), 0.0f);
    }
    // Still Waiting after all the calls, so a wrong number is not treated as book 0.
    EXPECT_EQ(gm()->i_Book_Achievements[0].lockState, W);
}

// Waiting counts as progress just like Unlocked, so characters 0, 3 and 7 give 3 of 8. Book 2 adds
// its ending lists together: 1 main-line and 3 branch entries make 4, one of them unlocked.
TEST_F(CollectionsTest, BookProgress_CountsWaitingAndUnlockedEntriesOverAllEntries) {
    auto people = Records<CharacterBookData, CharacterIBookRow>(8);
    people[0].lockState = W;
    people[3].lockState = U;
    people[7].lockState = W;
    auto branch = Records<BranchEventEndingBookData, BranchEventEndingRow>(3);
    branch[2].lockState = U;
    gm()->ApplyLoadedData({}, std::move(people), Records<MainCircuitEventEndingBookData, MainCircuitEventEndingRow>(1),
                          std::move(branch), {}, {}, {}, {}, {}, {}, true, true, false);

    EXPECT_EQ(gm()->GetBookProgressText(1), "3/8");
    EXPECT_FLOAT_EQ(gm()->GetBookProgress(1), 0.375f);
    EXPECT_EQ(gm()->GetBookProgressText(2), "1/4");
    EXPECT_FLOAT_EQ(gm()->GetBookProgress(2), 0.25f);
    EXPECT_EQ(gm()->GetBookProgressText(0), "0/0");
    // With no entries there is nothing to divide by, so the result must be a plain 0 and not NaN.
    EXPECT_EQ(gm()->GetBookProgress(0), 0.0f) << "an empty book has made no progress";
}

TEST_F(CollectionsTest, GetEventCollectCount_CountsTheSeenEventsOfTheCourse) {
    auto seen = Records<EventCountBaseData, OrdinaryRandomEventRow>(4);
    seen[1].lockState = U;
    seen[2].lockState = U;
    gm()->ApplyLoadedData({}, {}, {}, {}, {}, {}, {}, {}, {}, std::move(seen), true, true, false);
    // Starting at -1, a value no count can have, shows that the call really writes both results.
    int seenCount = -1;
    int total = -1;
    gm()->GetEventCollectCount(3, seenCount, total);
    EXPECT_EQ(std::make_pair(seenCount, total), std::make_pair(2, 4));
    gm()->GetEventCollectCount(1, seenCount, total);
    EXPECT_EQ(std::make_pair(seenCount, total), std::make_pair(0, 0));
    // Course 4 has no list of its own and must report 0 of 0, the same as course 1, whose list is
    // empty.
    gm()->GetEventCollectCount(4, seenCount, total);
    EXPECT_EQ(std::make_pair(seenCount, total), std::make_pair(0, 0));
}

} // namespace
