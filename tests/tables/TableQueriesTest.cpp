// The particular queries of the tables: pool fillers, list queries and lookups. Each
// fixture holds only the columns a query reads; the other cells are filler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CsvFixture.h"
#include "engine/scene/Debug.h"
#include "tables/AchievementIBookTable.h"
#include "tables/AudioConfigTable.h"
#include "tables/BranchEventTable.h"
#include "tables/BuffTable.h"
#include "tables/CardPool.h"
#include "tables/CountEndingTable.h"
#include "tables/MainCircuitEventTable.h"
#include "tables/OrdinaryRandomEventTable.h"

namespace {

using Ids = std::vector<int>;

// Builds table text in memory, feeds it to a table with SetData and checks what the table's
// queries return, without the manager or files. The line builders place the few values a query
// reads in their columns and fill the rest, so a change in a table's column order has to be
// followed here. The expected lists share some rules: results come in file order, and rows with a
// repeated id are not merged. A lookup by key, where a test repeats the key, finds the later row.
std::string MainLine(int id, bool isEntry, int course) {
    return std::to_string(id) + ",img,text,right,0,0,0,0,0,0,0,0,left,0,0,0,0,0,0,0,0,0,0,0," +
           (isEntry ? "True" : "False") + ",0," + std::to_string(course);
}

// Counted from 0, isEntry is column 20 and group, course and stage are columns 23 to 25, out of 26
// cells.
std::string BranchLine(int id, bool isEntry, int group, int course, int stage) {
    return std::to_string(id) + ",img,text,right,0,0,0,0,0,0,0,left,0,0,0,0,0,0,0,0," + (isEntry ? "True" : "False") +
           ",0,0," + std::to_string(group) + "," + std::to_string(course) + "," + std::to_string(stage);
}

// Course and stage are the last two of 21 cells, columns 19 and 20. There is no entry flag in this
// table.
std::string RandomLine(int id, int course, int stage) {
    return std::to_string(id) + ",img,text,right,0,0,0,0,0,0,left,0,0,0,0,0,0,0,0," + std::to_string(course) + "," +
           std::to_string(stage);
}

// The type goes into column 3 and the value into column 4.
std::string AchievementLine(int id, int type, int value) {
    return std::to_string(id) + ",成就,," + std::to_string(type) + "," + std::to_string(value);
}

TEST(MainCircuitEventTable, EntryIdsOfCourseAreTheEntryRowsOfThatCourseInFileOrder) {
    // For course 1 row 2 drops out as no entry and row 9 as course 2. Id 5 stands on two rows and
    // is listed twice.
    MainCircuitEventTable table;
    table.SetData(TableFile({MainLine(5, true, 1), MainLine(2, false, 1), MainLine(9, true, 2), MainLine(3, true, 1),
                             MainLine(5, true, 1)}));
    EXPECT_EQ(table.GetEntryIdsOfCourse(1), (Ids{5, 3, 5}));
    EXPECT_EQ(table.GetEntryIdsOfCourse(2), (Ids{9}));
    EXPECT_EQ(table.GetEntryIdsOfCourse(3), Ids{});
    ASSERT_NE(table.GetRow(2), nullptr);
    EXPECT_FALSE(table.GetRow(2)->isEntry);
}

TEST(OrdinaryRandomEventTable, AddEventsToPoolAppendsTheRowsOfCourseAndStage) {
    OrdinaryRandomEventTable table;
    table.SetData(TableFile({RandomLine(11, 1, 1), RandomLine(12, 1, 2), RandomLine(13, 2, 1), RandomLine(14, 1, 1),
                             RandomLine(15, 1, 1)}));
    EXPECT_EQ(table.GetRowCount(), 5);

    CardPool pool;
    // Course 1 has rows, but none at stage 3: both values must match.
    table.AddEventsToPool(pool, 1, 3);
    EXPECT_TRUE(pool.empty()) << "no row matches: the key is not created";

    table.AddEventsToPool(pool, 1, 1);
    // The size is checked before the pool is indexed, since [] on a standard map adds a missing
    // key.
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[CardType::普通随机], (Ids{11, 14, 15}));

    // A second call appends the same ids again; the filler neither clears the list nor drops
    // duplicates, so a caller that wants a fresh pool must empty it first.
    table.AddEventsToPool(pool, 1, 1);
    EXPECT_EQ(pool[CardType::普通随机], (Ids{11, 14, 15, 11, 14, 15}));
}

TEST(OrdinaryRandomEventTable, AddEventsToPoolKeepsOtherKeysAndEarlierIds) {
    OrdinaryRandomEventTable table;
    table.SetData(TableFile({RandomLine(21, 3, 4)}));
    // The pool starts with ids under two keys, to show that 21 goes after 1 and 2 and that the 支线
    // list is left alone.
    CardPool pool{{CardType::支线, {7}}, {CardType::普通随机, {1, 2}}};
    table.AddEventsToPool(pool, 3, 4);
    EXPECT_EQ(pool[CardType::支线], (Ids{7}));
    EXPECT_EQ(pool[CardType::普通随机], (Ids{1, 2, 21}));
}

TEST(BranchEventTable, AddEntryEventsToPoolTakesOnlyEntryRowsOfCourseAndStage) {
    BranchEventTable table;
    // Each rejected row fails on one point: 32 is no entry, 33 has stage 3 and 34 has course 2.
    table.SetData(
        TableFile({BranchLine(31, true, 0, 1, 2), BranchLine(32, false, 0, 1, 2), BranchLine(33, true, 0, 1, 3),
                   BranchLine(34, true, 0, 2, 2), BranchLine(35, true, 0, 1, 2)}));
    CardPool pool{{CardType::普通随机, {1}}};
    table.AddEntryEventsToPool(pool, 1, 2);
    EXPECT_EQ(pool[CardType::支线], (Ids{31, 35}));
    EXPECT_EQ(pool[CardType::普通随机], (Ids{1}));

    CardPool empty;
    // No row has course 3, so the 支线 key must not appear even with an empty list.
    table.AddEntryEventsToPool(empty, 3, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(BranchEventTable, IdsInGroupTakeEveryRowOfTheGroupWhateverItsEntryCourseOrStage) {
    BranchEventTable table;
    // Group 4 takes 43 although it is no entry and has another course and stage. Id 41 is there
    // twice, first as an entry and then not, which the lookup at the end uses to tell the two rows
    // apart.
    table.SetData(
        TableFile({BranchLine(41, true, 4, 1, 1), BranchLine(42, false, 0, 1, 1), BranchLine(43, false, 4, 3, 2),
                   BranchLine(44, true, 0, 2, 4), BranchLine(41, false, 4, 1, 1)}));
    EXPECT_EQ(table.GetIdsInGroup(4), (Ids{41, 43, 41}));
    // Group 0 is matched like any other number.
    EXPECT_EQ(table.GetIdsInGroup(0), (Ids{42, 44}));
    EXPECT_EQ(table.GetIdsInGroup(5), Ids{});
    ASSERT_NE(table.GetRow(41), nullptr);
    EXPECT_FALSE(table.GetRow(41)->isEntry) << "the later row with id 41 is the one found";
}

TEST(BranchEventTable, SetDataWritesItsLogLine) {
    engine::Debug::SetCapture(true);
    // The log is shared by the whole process, so older lines are dropped before the exact
    // comparison below.
    engine::Debug::ClearLines();
    BranchEventTable table;
    table.SetData(TableFile({BranchLine(1, true, 0, 1, 1)}));
    engine::Debug::SetCapture(false);
    EXPECT_EQ(engine::Debug::Lines(), (std::vector<std::string>{"设置数据"}));
    engine::Debug::ClearLines();
}

TEST(CountEndingTable, IdsByConditionAreTheRowsOfThatCodeInFileOrder) {
    CountEndingTable table;
    // The condition is the fifth cell: 4, 1, 4, 11, 4.
    table.SetData(TableFile({"61,img,book,card,4,,0", "62,img,book,card,1,,0", "63,img,book,card,4,,0",
                             "64,img,book,card,11,,0", "65,img,book,card,4,,0"}));
    EXPECT_EQ(table.GetIdsByCondition(4), (Ids{61, 63, 65}));
    EXPECT_EQ(table.GetIdsByCondition(1), (Ids{62}));
    EXPECT_EQ(table.GetIdsByCondition(2), Ids{});
    // A row with a code outside 1 to 10 is still a row of the table (and of the endings book).
    ASSERT_NE(table.GetRow(64), nullptr);
    EXPECT_EQ(table.GetRows().size(), 5u);
}

TEST(AchievementIBookTable, RowsByConditionTypeAreTheTablesOwnRowsInFileOrder) {
    AchievementIBookTable table;
    table.SetData(TableFile(
        {AchievementLine(1, 7, 30), AchievementLine(2, 6, 3), AchievementLine(3, 7, 30), AchievementLine(4, 6, 5)}));
    const auto type7 = table.GetRowsByConditionType(7);
    ASSERT_EQ(type7.size(), 2u);
    // Compares addresses, not contents: the query hands out pointers to the rows the table holds,
    // not copies.
    EXPECT_EQ(type7[0], table.GetRow(1));
    EXPECT_EQ(type7[1], table.GetRow(3));
    const auto type6 = table.GetRowsByConditionType(6);
    ASSERT_EQ(type6.size(), 2u);
    EXPECT_EQ(type6[0]->conditionValue, 3);
    EXPECT_EQ(type6[1]->conditionValue, 5);
    EXPECT_TRUE(table.GetRowsByConditionType(8).empty());
}

TEST(BuffTable, AllRowsIsANewListOfEveryRowInFileOrder) {
    BuffTable table;
    // The ids are out of numeric order, so a list sorted by id would fail here.
    table.SetData(TableFile({BuffLine(3), BuffLine(1), BuffLine(2)}));
    auto rows = table.GetAllRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], table.GetRow(3));
    EXPECT_EQ(rows[1], table.GetRow(1));
    EXPECT_EQ(rows[2], table.GetRow(2));
    rows.clear();
    EXPECT_EQ(table.GetAllRows().size(), 3u) << "changing the list leaves the table alone";

    BuffTable empty;
    // A file without data rows is valid input: the list is empty and a lookup gives null.
    empty.SetData(TableFile({}));
    EXPECT_TRUE(empty.GetAllRows().empty());
    EXPECT_EQ(empty.GetRow(1), nullptr);
}

TEST(AudioConfigTable, RowIsFoundByItsExactName) {
    AudioConfigTable table;
    // Rows 1 and 3 share a name but differ in volume and type, which shows which of them the
    // lookup returns.
    table.SetData(TableFile({"1,OnClickButton,80,Assets/HotUpDate/Audio/OnClickButton.wav,1",
                             "2,GameBGM,50,Assets/HotUpDate/Audio/GameBGM.mp3,0",
                             "3,OnClickButton,60,Assets/HotUpDate/Audio/OnClickButton.wav,3"}));
    const AudioConfigRow* click = table.GetRow("OnClickButton");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->volume, 60) << "the later row with the name wins";
    EXPECT_EQ(click->audioType, 3);
    ASSERT_NE(table.GetRow(std::string("GameBGM")), nullptr);
    EXPECT_EQ(table.GetRow("GameBGM")->clipPath, "Assets/HotUpDate/Audio/GameBGM.mp3");
    // Neither letter case nor a trailing space is forgiven.
    EXPECT_EQ(table.GetRow("onclickbutton"), nullptr);
    EXPECT_EQ(table.GetRow("OnClickButton "), nullptr);
    EXPECT_EQ(table.GetRow("1"), nullptr) << "column 0 is not the key";
    // The earlier OnClickButton row can no longer be reached by name but still counts in the list.
    EXPECT_EQ(table.GetRows().size(), 3u);
}

} // namespace
