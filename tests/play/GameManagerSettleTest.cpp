// Settling a choice, as a table of cases: each case prepares the tables and the values, starts a
// run (whose first card comes from stage 1: random event 7 or 8), settles one card and checks
// what the top card shows, the "UpdataEventCount" -1 of each chosen ending, "OpenEndPanel" and
// the log.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/EventName.h"
#include "engine/scene/Debug.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "support/GameTestWorld.h"
#include "support/TableLines.h"

// The cases name only the fields they are about; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Card = std::pair<CardType, int>;

// One parameterized test settles a single card for each entry of a case table and compares the
// outcome with what the entry states. An entry carries extra table rows, the four values, the
// arguments of SettleCard and the expected card, events and log lines. The test body merges the
// extra rows with a fixed set, starts a run, overwrites the values and only then settles. That
// order matters: a run start resets the values and logs a draw of its own, so captures and the log
// are renewed just before the settle.
struct Values {
    // 50 meets no value-ending condition, so a case names just the value it pushes to a limit. The
    // limits are 0 and below for empty and 100 and above for full; with full health, landTax 70
    // divides rich from poor.
    int landTax = 50, health = 50, subject = 50, people = 50;
};

// Cases are written with designated initializers, which must follow the order of declaration here,
// so moving a field means reordering the cases. The defaults are part of each expectation too: a
// case silent about endings, panel or errors demands that there are none.
struct SettleCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A main event with a next id on the chosen side goes on to it, even when that side has an
    // ending. With endingStat set, the stat is compared with endingThreshold: landTax 59 against
    // 60 takes the first ending, 60 takes the second. The cases use 1 for health, 2 for landTax
    // and 4 for people; 7 matches no value and chooses no ending.
    std::vector<std::string> mainRows;
    // A jump group goes before the next id: event 204 leads to 205 or 206 although rightNextId is
    // 202. A group without rows, such as 9, logs one error and falls back to the next id. With
    // neither group, next id nor ending, the card comes from the pools, whereas a main event in
    // that position leaves the top card empty.
    std::vector<std::string> branchRows;
    // Random events have no next id in these cases: either the chosen side has an ending, or the
    // next card is drawn from the pools.
    std::vector<std::string> randomRows;
    // Conditions are tested in turn, and a later one that is met and has rows replaces the result
    // so far. Health 120 with landTax 80 meets condition 9 and then 2, so 902 is shown and not
    // 900. A met condition without rows is logged but changes nothing.
    std::vector<std::string> countRows;
    Values values;
    // Ten lies far below the 100 needed for a win, so an ending counts as a loss unless the case
    // sets this.
    int eventCount = 10;
    // The settle.
    int id = 0;
    CardType kind = CardType::无;
    // The release is measured against two lines, splitX for endings and 0 for next ids. At 100,
    // branch event 203 is left of 250 and ends by its left side with 6, although its right next id
    // is 202. Main event 308 has no left ending, so it goes on to 305 because 100 is above 0. At
    // exactly 0 a branch event takes the right next id, while a main event takes neither.
    float releaseX = 0;
    // A release exactly on this line belongs to no side for a random event: at 250, event 120
    // takes neither 12 nor 13.
    float splitX = 250;
    // What the top card then shows: `card`, or a card of card.first with an id of `anyOf`,
    // or what it showed before when `unchanged`.
    Card card{CardType::无, 0};
    // For results that depend on chance. When this is filled, the id inside `card` is ignored and
    // only its kind is compared.
    std::set<int> anyOf;
    bool unchanged = false;
    // Counts endings chosen, not endings shown. If a value ending replaces the ending of a choice,
    // both have been counted off, so the expected number is 2 although one card appears.
    int endings = 0; // "UpdataEventCount" with -1
    // Three outcomes are kept apart: true for a win, false for a loss, and absent when the settle
    // reaches no ending.
    std::optional<bool> openEndPanel; // absent: not triggered
    // Each listed line must appear exactly once; further lines in the log are allowed.
    std::vector<std::string> logs; // lines that must be in the log
    // An exact number, so an unexpected error fails a case that says nothing about errors.
    int errors = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

// These ids must match the two random rows that the test body puts in the table. The set stands
// above the case table because objects in one source file are initialized in order of definition,
// and the cases copy it.
const std::set<int> kPoolEvents = {7, 8};

// Course 3 keeps the row out of the run's draws, which take rows of the run's own course. The
// settle looks the row up by id and finds it all the same.
std::string Main(MainEventLine line) {
    line.course = 3;
    return TableLine(line);
}
// An entry row of the run's course would join the pools and could be drawn in place of 7 or 8.
std::string Branch(BranchEventLine line) {
    line.course = 3;
    return TableLine(line);
}
// Here the course matters most, since a random row needs no entry flag to be pooled: event 120 in
// the run's course could come up as the first card.
std::string Random(RandomEventLine line) {
    line.course = 3;
    return TableLine(line);
}
// The ids in the cases are mostly 900 plus the condition, such as 904 for condition 4, which makes
// a wrong ending easy to trace.
std::string Count(int id, int condition) { return TableLine(CountEndingLine{.id = id, .condition = condition}); }

// The cases come in pairs around a limit where one exists: 59 and 60 for a stat threshold, 70 and
// 69 for landTax with full health, 100 and 99 for the win. An entry without `card` expects an
// empty top card unless it sets `unchanged`. That flag is for ending cards: with health at 0 and a
// matching row present, the settle must still choose nothing. A row missing from its table costs
// one error and then draws from the pools, while a stat ending of id 0 costs one error and leaves
// the card empty.
const std::vector<SettleCase> kCases = {
    {.name = "RunStartSettleDrawsTheFirstEventFromStageOne",
     .id = 0,
     .kind = CardType::无,
     .releaseX = 0,
     .splitX = 0,
     .card = {CardType::普通随机, 0},
     .anyOf = kPoolEvents,
     .logs = {"在卡池1选取卡牌"}},

    // Random events: the side against 250 picks the ending.
    {.name = "RandomEventRightEnding",
     .randomRows = {Random({.id = 120, .rightEndingId = 12})},
     .id = 120,
     .kind = CardType::普通随机,
     .releaseX = 300,
     .card = {CardType::随机结局, 12},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"打开右滑随机支线结局"}},
    {.name = "RandomEventReleasedOnTheSplitLineHasNoSide",
     .randomRows = {Random({.id = 120, .rightEndingId = 12, .leftEndingId = 13})},
     .id = 120,
     .kind = CardType::普通随机,
     .releaseX = 250,
     .card = {CardType::普通随机, 0},
     .anyOf = kPoolEvents},
    {.name = "RandomEventLeftEnding",
     .randomRows = {Random({.id = 121, .rightEndingId = 12, .leftEndingId = 13})},
     .id = 121,
     .kind = CardType::普通随机,
     .releaseX = -300,
     .card = {CardType::随机结局, 13},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"打开左划随机结局"}},
    {.name = "RandomEventWithoutEndingDrawsTheNextCard",
     .randomRows = {Random({.id = 122})},
     .id = 122,
     .kind = CardType::普通随机,
     .releaseX = 300,
     .card = {CardType::普通随机, 0},
     .anyOf = kPoolEvents},

    // Branch events.
    {.name = "BranchEventRightEnding",
     .branchRows = {Branch({.id = 200, .rightEndingId = 5})},
     .id = 200,
     .kind = CardType::支线,
     .releaseX = 300,
     .card = {CardType::支线结局, 5},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"打开右滑支线结局"}},
    {.name = "BranchEventEndingOnlyWhenTheSideHasNoNextId",
     .branchRows = {Branch({.id = 201, .rightNextId = 202, .rightEndingId = 5})},
     .id = 201,
     .kind = CardType::支线,
     .releaseX = 300,
     .card = {CardType::支线, 202}},
    {.name = "BranchEventReleasedBetweenTheLinesEndsByItsLeftSide",
     .branchRows = {Branch({.id = 203, .rightNextId = 202, .leftEndingId = 6})},
     .id = 203,
     .kind = CardType::支线,
     .releaseX = 100,
     .card = {CardType::支线结局, 6},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"打开左划支线结局"}},
    {.name = "BranchEventJumpGroupPicksAMemberWhateverTheNextId",
     .branchRows = {Branch({.id = 204, .rightNextId = 202, .jumpGroup = 4})},
     .id = 204,
     .kind = CardType::支线,
     .releaseX = 300,
     .card = {CardType::支线, 0},
     .anyOf = {205, 206},
     .logs = {"走到支线的多分支"}},
    {.name = "BranchEventWithoutNextIdsDrawsFromThePools",
     .branchRows = {Branch({.id = 207})},
     .id = 207,
     .kind = CardType::支线,
     .releaseX = -300,
     .card = {CardType::普通随机, 0},
     .anyOf = kPoolEvents},
    {.name = "BranchEventReleasedAtZeroTakesTheRightNextId",
     .branchRows = {Branch({.id = 208, .rightNextId = 202, .leftNextId = 209})},
     .id = 208,
     .kind = CardType::支线,
     .releaseX = 0,
     .card = {CardType::支线, 202}},
    {.name = "BranchEventLeftNextId",
     .branchRows = {Branch({.id = 208, .rightNextId = 202, .leftNextId = 209})},
     .id = 208,
     .kind = CardType::支线,
     .releaseX = -300,
     .card = {CardType::支线, 209}},
    {.name = "BranchEventJumpGroupWithoutRowsGoesOnByTheNextId",
     .branchRows = {Branch({.id = 210, .rightNextId = 202, .jumpGroup = 9})},
     .id = 210,
     .kind = CardType::支线,
     .releaseX = 300,
     .card = {CardType::支线, 202},
     .logs = {"走到支线的多分支"},
     .errors = 1},

    // Main-line events.
    {.name = "MainEventLeftEnding",
     .mainRows = {Main({.id = 300, .rightNextId = 305, .leftEndingId1 = 3})},
     .id = 300,
     .kind = CardType::主线,
     .releaseX = -300,
     .card = {CardType::主线结局, 3},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"打开左划主线结局"}},
    {.name = "MainEventRightEnding",
     .mainRows = {Main({.id = 301, .rightEndingId1 = 4, .rightEndingId2 = 3})},
     .id = 301,
     .kind = CardType::主线,
     .releaseX = 300,
     .card = {CardType::主线结局, 4},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"打开右滑主线结局"}},
    {.name = "MainEventStatBelowThresholdTakesTheFirstEnding",
     .mainRows = {Main({.id = 302, .leftEndingId1 = 31, .leftEndingId2 = 32, .endingStat = 2, .endingThreshold = 60})},
     .values = {.landTax = 59},
     .id = 302,
     .kind = CardType::主线,
     .releaseX = -300,
     .card = {CardType::主线结局, 31},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"选择Left主线结局1"}},
    {.name = "MainEventStatAtThresholdTakesTheSecondEnding",
     .mainRows = {Main({.id = 302, .leftEndingId1 = 31, .leftEndingId2 = 32, .endingStat = 2, .endingThreshold = 60})},
     .values = {.landTax = 60},
     .id = 302,
     .kind = CardType::主线,
     .releaseX = -300,
     .card = {CardType::主线结局, 32},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"选择Left主线结局2"}},
    {.name = "MainEventStatOfPeopleOnTheRight",
     .mainRows = {Main(
         {.id = 303, .rightEndingId1 = 31, .rightEndingId2 = 32, .endingStat = 4, .endingThreshold = 30})},
     .values = {.people = 29},
     .id = 303,
     .kind = CardType::主线,
     .releaseX = 300,
     .card = {CardType::主线结局, 31},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"选择Right主线结局1"}},
    {.name = "MainEventStatOfHealthOnTheRight",
     .mainRows = {Main(
         {.id = 303, .rightEndingId1 = 31, .rightEndingId2 = 32, .endingStat = 1, .endingThreshold = 30})},
     .values = {.health = 30},
     .id = 303,
     .kind = CardType::主线,
     .releaseX = 300,
     .card = {CardType::主线结局, 32},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"选择Right主线结局2"}},
    {.name = "MainEventStatWithANextIdGoesOnToIt",
     .mainRows = {Main({.id = 304, .rightNextId = 305, .rightEndingId1 = 31, .endingStat = 1, .endingThreshold = 90})},
     .id = 304,
     .kind = CardType::主线,
     .releaseX = 300,
     .card = {CardType::主线, 305}},
    {.name = "MainEventOfAnUnknownStatChoosesNoEnding",
     .mainRows = {Main({.id = 312, .leftEndingId1 = 31, .endingStat = 7})},
     .id = 312,
     .kind = CardType::主线,
     .releaseX = -300,
     .card = {CardType::无, 0}},
    {.name = "MainEventRightNextId",
     .mainRows = {Main({.id = 306, .rightNextId = 305, .rightEndingId1 = 4})},
     .id = 306,
     .kind = CardType::主线,
     .releaseX = 300,
     .card = {CardType::主线, 305}},
    {.name = "MainEventReleasedBetweenTheLinesEndsByItsLeftSide",
     .mainRows = {Main({.id = 307, .rightNextId = 305, .leftEndingId1 = 3})},
     .id = 307,
     .kind = CardType::主线,
     .releaseX = 100,
     .card = {CardType::主线结局, 3},
     .endings = 1,
     .openEndPanel = false},
    {.name = "MainEventReleasedBetweenTheLinesWithoutLeftEndingTakesTheRightNextId",
     .mainRows = {Main({.id = 308, .rightNextId = 305})},
     .id = 308,
     .kind = CardType::主线,
     .releaseX = 100,
     .card = {CardType::主线, 305}},
    {.name = "MainEventReleasedAtZeroTakesNeitherNextId",
     .mainRows = {Main({.id = 311, .rightNextId = 305, .leftNextId = 305})},
     .id = 311,
     .kind = CardType::主线,
     .releaseX = 0,
     .card = {CardType::无, 0}},
    {.name = "MainEventWithoutNextIdOrEndingLeavesTheCardEmpty",
     .mainRows = {Main({.id = 309})},
     .id = 309,
     .kind = CardType::主线,
     .releaseX = 300,
     .card = {CardType::无, 0}},
    {.name = "MainEventStatEndingOfIdZeroIsNoEnding",
     .mainRows = {Main({.id = 310, .leftEndingId2 = 32, .endingStat = 2, .endingThreshold = 60})},
     .id = 310,
     .kind = CardType::主线,
     .releaseX = -300,
     .card = {CardType::无, 0},
     .logs = {"选择Left主线结局1"},
     .errors = 1},

    // Value endings: a later met condition with endings replaces an earlier result.
    {.name = "HealthFullAndRichGivesHealthFullWhenThatHasEndings",
     .countRows = {Count(900, 9), Count(902, 2)},
     .values = {.landTax = 80, .health = 120},
     .card = {CardType::数值结局, 902},
     .endings = 2,
     .openEndPanel = false,
     .logs = {"触发health >= 100 & landTax >= 70的结局", "触发健康满值的结局"}},
    {.name = "HealthFullAndRichWithoutHealthFullEndings",
     .countRows = {Count(900, 9)},
     .values = {.landTax = 70, .health = 100},
     .card = {CardType::数值结局, 900},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"触发health >= 100 & landTax >= 70的结局", "触发健康满值的结局"}},
    {.name = "HealthFullAndPoor",
     .countRows = {Count(900, 9), Count(910, 10)},
     .values = {.landTax = 69, .health = 100},
     .card = {CardType::数值结局, 910},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"触发health >= 100 & landTax <70的结局"}},
    {.name = "PeopleFullReplacesHealthEmpty",
     .countRows = {Count(901, 1), Count(908, 8)},
     .values = {.health = 0, .people = 100},
     .card = {CardType::数值结局, 908},
     .endings = 2,
     .openEndPanel = false,
     .logs = {"触发健康空值的结局", "触发人民满值的结局"}},
    {.name = "SubjectFullReplacesLandTaxEmpty",
     .countRows = {Count(903, 3), Count(906, 6)},
     .values = {.landTax = 0, .subject = 100},
     .card = {CardType::数值结局, 906},
     .endings = 2,
     .openEndPanel = false,
     .logs = {"触发钱粮空值的结局", "触发群臣满值的结局"}},
    {.name = "LandTaxFull",
     .countRows = {Count(904, 4)},
     .values = {.landTax = 130},
     .card = {CardType::数值结局, 904},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"触发钱粮满值的结局"}},
    {.name = "PeopleEmpty",
     .countRows = {Count(907, 7)},
     .values = {.people = -4},
     .card = {CardType::数值结局, 907},
     .endings = 1,
     .openEndPanel = false,
     .logs = {"触发人民空值的结局"}},
    {.name = "SubjectEmptyWithoutEndingsChangesNothing",
     .countRows = {Count(906, 6)},
     .values = {.subject = 0},
     .card = {CardType::普通随机, 0},
     .anyOf = kPoolEvents,
     .logs = {"触发群臣空值的结局"}},
    {.name = "ValueEndingReplacesAChoiceEnding",
     .randomRows = {Random({.id = 120, .rightEndingId = 12})},
     .countRows = {Count(901, 1)},
     .values = {.health = -5},
     .id = 120,
     .kind = CardType::普通随机,
     .releaseX = 300,
     .card = {CardType::数值结局, 901},
     .endings = 2,
     .openEndPanel = false,
     .logs = {"打开右滑随机支线结局", "触发健康空值的结局"}},
    {.name = "ValueEndingReplacesAMainLineNextCard",
     .mainRows = {Main({.id = 306, .rightNextId = 305})},
     .countRows = {Count(904, 4)},
     .values = {.landTax = 100},
     .id = 306,
     .kind = CardType::主线,
     .releaseX = 300,
     .card = {CardType::数值结局, 904},
     .endings = 1,
     .openEndPanel = false},

    // Ending cards: nothing follows them.
    {.name = "EndingCardSettleLeavesTheTopCardAlone",
     .countRows = {Count(901, 1)},
     .values = {.health = 0},
     .id = 12,
     .kind = CardType::随机结局,
     .releaseX = 300,
     .unchanged = true},

    // The win: 100 counted cards.
    {.name = "EndingAtOneHundredCountedCardsIsAWin",
     .randomRows = {Random({.id = 120, .rightEndingId = 12})},
     .eventCount = 100,
     .id = 120,
     .kind = CardType::普通随机,
     .releaseX = 300,
     .card = {CardType::随机结局, 12},
     .endings = 1,
     .openEndPanel = true},
    {.name = "EndingAtNinetyNineCountedCardsIsALoss",
     .randomRows = {Random({.id = 120, .rightEndingId = 12})},
     .eventCount = 99,
     .id = 120,
     .kind = CardType::普通随机,
     .releaseX = 300,
     .card = {CardType::随机结局, 12},
     .endings = 1,
     .openEndPanel = false},

    // A row that its table lacks.
    {.name = "UnknownEventRowDrawsTheNextCard",
     .id = 999,
     .kind = CardType::支线,
     .releaseX = 300,
     .card = {CardType::普通随机, 0},
     .anyOf = kPoolEvents,
     .errors = 1},
};

// The base class is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class SettleTest : public GameTestWorld, public ::testing::WithParamInterface<SettleCase> {};

template <class Container>
std::vector<std::string> Concat(std::vector<std::string> first, const Container& rest) {
    // The first list is taken by value, so it can be extended and returned without touching the
    // caller's rows. An empty second list leaves it as it was.
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

TEST_P(SettleTest, SettleCard) {
    const SettleCase& c = GetParam();
    // The run start takes one of the two events and leaves the other in the pool, so a settle that
    // draws finds exactly one card: if 7 was shown first, 8 follows.
    SetTable(&TableManager::ordinaryRandomEventTable,
             Concat({TableLine(RandomEventLine{.id = 7}), TableLine(RandomEventLine{.id = 8})}, c.randomRows));
    // These rows are destinations: 202 and 209 for next ids, 205 and 206 as the members of jump
    // group 4. Each case adds the event it settles.
    SetTable(&TableManager::branchEventTable, Concat({Branch({.id = 202}), Branch({.id = 205, .group = 4}),
                                                      Branch({.id = 206, .group = 4}), Branch({.id = 209})},
                                                     c.branchRows));
    // Row 305 is where the main-line next ids of the cases lead.
    SetTable(&TableManager::mainCircuitEventTable, Concat({Main({.id = 305})}, c.mainRows));
    // An ending has to exist in the table of its own kind to be shown. No row has id 0, which is
    // why the stat case that picks ending 0 expects an error.
    SetTable(&TableManager::mainCircuitEventEndingTable,
             {TableLine(StoryEndingLine{.id = 3}), TableLine(StoryEndingLine{.id = 4}),
              TableLine(StoryEndingLine{.id = 31}), TableLine(StoryEndingLine{.id = 32})});
    SetTable(&TableManager::branchEventEndingTable,
             {TableLine(StoryEndingLine{.id = 5}), TableLine(StoryEndingLine{.id = 6})});
    SetTable(&TableManager::ordinaryRandomEventEndingTable,
             {TableLine(StoryEndingLine{.id = 12}), TableLine(StoryEndingLine{.id = 13})});
    // Empty for most cases, in which an extreme value would find no ending.
    SetTable(&TableManager::countEndingTable, c.countRows);
    BuildRunScene();
    StartRun();
    ASSERT_NE(TopCard(), nullptr);
    // Kept for ending cards, whose settle must leave the top card as it is. The first card is
    // random, so its id cannot be written into the case.
    const Card before{TopCard()->GetCardType(), TopCard()->CardId()};

    GameManager* gm = GameManager::Instance();
    // Written after StartRun, which would put them back to 50, and straight into the fields, so no
    // change event is sent.
    gm->landTax = c.values.landTax;
    gm->health = c.values.health;
    gm->subject = c.values.subject;
    gm->people = c.values.people;
    gm->eventCount = c.eventCount;
    // Captured after the run start, so that only events of the settle are collected.
    auto counts = Capture<int>(EventName::UpdataEventCount);
    auto endPanel = Capture<bool>(EventName::OpenEndPanel);
    // The first card of the run has already logged its draw from pool 1; without this, a case
    // expecting that line once would find it twice.
    engine::Debug::ClearLines();

    gm->SettleCard(c.id, c.kind, c.releaseX, c.splitX);

    // The four arguments are recorded whatever the settle leads to, also for an ending card or an
    // unknown row.
    EXPECT_EQ(gm->lastCardId, c.id);
    EXPECT_EQ(gm->lastCardType, c.kind);
    EXPECT_EQ(gm->lastReleaseX, c.releaseX);
    EXPECT_EQ(gm->lastSplitX, c.splitX);
    ASSERT_NE(TopCard(), nullptr);
    const Card shown{TopCard()->GetCardType(), TopCard()->CardId()};
    // Asked first, because such a case leaves `card` at its default, which would otherwise be
    // taken as an expected empty card.
    if (c.unchanged) {
        EXPECT_EQ(shown, before);
    } else if (!c.anyOf.empty()) {
        EXPECT_EQ(shown.first, c.card.first);
        EXPECT_TRUE(c.anyOf.count(shown.second)) << "shown id " << shown.second;
    } else {
        EXPECT_EQ(shown, c.card);
    }
    // The parentheses matter: they build `endings` copies of -1, and none for 0. Braces would make
    // a list of two elements, the number and -1.
    EXPECT_EQ(*counts, std::vector<std::tuple<int>>(c.endings, std::tuple<int>(-1)));
    // Tests whether a value is present, not whether it is true. An expected false still requires
    // exactly one event, carrying false.
    if (c.openEndPanel) {
        EXPECT_EQ(*endPanel, (std::vector<std::tuple<bool>>{{*c.openEndPanel}}));
    } else {
        EXPECT_TRUE(endPanel->empty());
    }
    for (const std::string& line : c.logs) EXPECT_EQ(CountLogged(line), 1) << line;
    // The messages are printed on a mismatch, since the number alone would not tell which error
    // was logged.
    EXPECT_EQ(ErrorLines().size(), static_cast<size_t>(c.errors)) << ::testing::PrintToString(ErrorLines());
    EXPECT_EQ(gm->eventCount, c.eventCount) << "an ending is counted off on the counter, not in eventCount";
}

// The case name replaces the running index in the test's name, so a single case can be picked with
// a filter and keeps its name when entries are added above it.
INSTANTIATE_TEST_SUITE_P(Cases, SettleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

} // namespace
