// Every table reads its columns into the row fields named for them, in column order, and
// needs all of its columns. Each fixture line holds 100 + column in an integer column,
// "t" + column in a text column and True in a boolean column.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "CsvFixture.h"
#include "tables/AchievementIBookTable.h"
#include "tables/AudioConfigTable.h"
#include "tables/BranchEventEndingTable.h"
#include "tables/BranchEventTable.h"
#include "tables/BuffTable.h"
#include "tables/CharacterIBookTable.h"
#include "tables/CountEndingTable.h"
#include "tables/MainCircuitEventEndingTable.h"
#include "tables/MainCircuitEventTable.h"
#include "tables/OrdinaryRandomEventEndingTable.h"
#include "tables/OrdinaryRandomEventTable.h"
#include "tables/TableParseError.h"

namespace {

// `types`: one letter per column, i integer, s text, b boolean.
std::string NumberedLine(std::string_view types) {
    // For "iss" the line is "100,t1,t2". The number in a cell is its column, so a field filled
    // from the wrong place shows in the failed check which column it was read from.
    std::string line;
    for (size_t col = 0; col < types.size(); ++col) {
        if (col > 0) line += ',';
        // A letter other than these three adds nothing and leaves the cell empty.
        switch (types[col]) {
        case 'i': line += std::to_string(100 + col); break;
        case 's': line += "t" + std::to_string(col); break;
        case 'b': line += "True"; break;
        }
    }
    return line;
}

// Parses one numbered line; also checks that the line without its last cell is refused.
template <class Table>
const typename Table::RowType& ParseNumbered(Table& table, std::string_view types) {
    const std::string line = NumberedLine(types);
    {
        // The refused line goes into a table of its own, so the failed load leaves nothing behind
        // in the caller's table.
        Table shorter;
        // Cuts at the last comma, so "100,t1,t2" becomes "100,t1": one cell short, with the others
        // still valid.
        const std::string cut = line.substr(0, line.rfind(','));
        try {
            shorter.SetData(TableFile({cut}));
            // ADD_FAILURE records the failure and carries on. FAIL would not compile here, since
            // it returns without a value and this function returns a reference.
            ADD_FAILURE() << "a line of " << types.size() - 1 << " cells was accepted";
        } catch (const TableParseError& e) {
            // The message names both counts, so this also proves that the length of the types
            // string is the number of columns the table asks for. A column added to a table fails
            // here until its string is extended.
            EXPECT_EQ(std::string(e.what()), std::string(shorter.Address()) + ":5: line has " +
                                                 std::to_string(types.size() - 1) + " cells, " +
                                                 std::to_string(types.size()) + " expected");
        }
    }
    table.SetData(TableFile({line}));
    // Some tables offer GetAllRows() and others GetRows(). The branch that does not fit is dropped
    // at compile time, so a table needs just one of the two.
    if constexpr (requires { table.GetAllRows(); }) {
        EXPECT_EQ(table.GetAllRows().size(), 1u);
        // The reference leads to a row reached through the caller's table, which is why the tests
        // declare the table first and keep it while they read the row. at() throws if no row was
        // stored, where an index would read past the end.
        return *table.GetAllRows().at(0);
    } else {
        EXPECT_EQ(table.GetRows().size(), 1u);
        return *table.GetRows().at(0);
    }
}

TEST(RowColumns, MainCircuitEventRowHasItsTwentySevenColumnsInOrder) {
    MainCircuitEventTable table;
    // The right side takes columns 3 to 11 and the left side 12 to 20 in the same order, so a left
    // field sits nine columns after its right twin: rightBuffId is 107 and leftBuffId 116.
    const MainCircuitEventRow& r = ParseNumbered(table, "isssiiiiiiiisiiiiiiiiiiibii");
    EXPECT_EQ(r.id, 100);
    EXPECT_EQ(r.imagePath, "t1");
    EXPECT_EQ(r.eventText, "t2");
    EXPECT_EQ(r.rightText, "t3");
    EXPECT_EQ(r.rightNextId, 104);
    EXPECT_EQ(r.rightEndingId1, 105);
    EXPECT_EQ(r.rightEndingId2, 106);
    EXPECT_EQ(r.rightBuffId, 107);
    EXPECT_EQ(r.rightLandTax, 108);
    EXPECT_EQ(r.rightHealth, 109);
    EXPECT_EQ(r.rightSubject, 110);
    EXPECT_EQ(r.rightPeople, 111);
    EXPECT_EQ(r.leftText, "t12");
    EXPECT_EQ(r.leftNextId, 113);
    EXPECT_EQ(r.leftEndingId1, 114);
    EXPECT_EQ(r.leftEndingId2, 115);
    EXPECT_EQ(r.leftBuffId, 116);
    EXPECT_EQ(r.leftLandTax, 117);
    EXPECT_EQ(r.leftHealth, 118);
    EXPECT_EQ(r.leftSubject, 119);
    EXPECT_EQ(r.leftPeople, 120);
    EXPECT_EQ(r.characterId, 121);
    EXPECT_EQ(r.endingStat, 122);
    EXPECT_EQ(r.endingThreshold, 123);
    // A True cell carries no column number, but a shift would still be noticed: the neighbours
    // hold 123 and 125, which do not parse as booleans.
    EXPECT_TRUE(r.isEntry);
    EXPECT_EQ(r.buffChance, 125);
    EXPECT_EQ(r.course, 126);
}

TEST(RowColumns, BranchEventRowHasItsTwentySixColumnsInOrder) {
    BranchEventTable table;
    // Here a side has one ending id instead of two, so it spans eight columns: right 3 to 10, left
    // 11 to 18. The columns after the sides differ from the main-line table too, with the entry
    // flag at 20.
    const BranchEventRow& r = ParseNumbered(table, "isssiiiiiiisiiiiiiiibiiiii");
    EXPECT_EQ(r.id, 100);
    EXPECT_EQ(r.imagePath, "t1");
    EXPECT_EQ(r.eventText, "t2");
    EXPECT_EQ(r.rightText, "t3");
    EXPECT_EQ(r.rightNextId, 104);
    EXPECT_EQ(r.rightEndingId, 105);
    EXPECT_EQ(r.rightBuffId, 106);
    EXPECT_EQ(r.rightLandTax, 107);
    EXPECT_EQ(r.rightHealth, 108);
    EXPECT_EQ(r.rightSubject, 109);
    EXPECT_EQ(r.rightPeople, 110);
    EXPECT_EQ(r.leftText, "t11");
    EXPECT_EQ(r.leftNextId, 112);
    EXPECT_EQ(r.leftEndingId, 113);
    EXPECT_EQ(r.leftBuffId, 114);
    EXPECT_EQ(r.leftLandTax, 115);
    EXPECT_EQ(r.leftHealth, 116);
    EXPECT_EQ(r.leftSubject, 117);
    EXPECT_EQ(r.leftPeople, 118);
    EXPECT_EQ(r.characterId, 119);
    EXPECT_TRUE(r.isEntry);
    EXPECT_EQ(r.buffChance, 121);
    EXPECT_EQ(r.jumpGroup, 122);
    EXPECT_EQ(r.group, 123);
    EXPECT_EQ(r.course, 124);
    EXPECT_EQ(r.stage, 125);
}

TEST(RowColumns, OrdinaryRandomEventRowHasItsTwentyOneColumnsInOrder) {
    OrdinaryRandomEventTable table;
    // These rows have no next id and no entry flag. A side is seven columns wide, right 3 to 9 and
    // left 10 to 16, so rightEndingId is 104 and leftEndingId 111.
    const OrdinaryRandomEventRow& r = ParseNumbered(table, "isssiiiiiisiiiiiiiiii");
    EXPECT_EQ(r.id, 100);
    EXPECT_EQ(r.imagePath, "t1");
    EXPECT_EQ(r.eventText, "t2");
    EXPECT_EQ(r.rightText, "t3");
    EXPECT_EQ(r.rightEndingId, 104);
    EXPECT_EQ(r.rightBuffId, 105);
    EXPECT_EQ(r.rightLandTax, 106);
    EXPECT_EQ(r.rightHealth, 107);
    EXPECT_EQ(r.rightSubject, 108);
    EXPECT_EQ(r.rightPeople, 109);
    EXPECT_EQ(r.leftText, "t10");
    EXPECT_EQ(r.leftEndingId, 111);
    EXPECT_EQ(r.leftBuffId, 112);
    EXPECT_EQ(r.leftLandTax, 113);
    EXPECT_EQ(r.leftHealth, 114);
    EXPECT_EQ(r.leftSubject, 115);
    EXPECT_EQ(r.leftPeople, 116);
    EXPECT_EQ(r.characterId, 117);
    EXPECT_EQ(r.buffChance, 118);
    EXPECT_EQ(r.course, 119);
    EXPECT_EQ(r.stage, 120);
}

TEST(RowColumns, MainLineAndRandomEndingsHoldBookTextBeforeEventText) {
    MainCircuitEventEndingTable mainTable;
    // Both tables in this test share one layout. Columns 2 and 3 are both texts, so swapping them
    // would load without an error, and the values "t2" and "t3" are what tells them apart.
    const MainCircuitEventEndingRow& m = ParseNumbered(mainTable, "issssi");
    EXPECT_EQ(m.id, 100);
    EXPECT_EQ(m.imagePath, "t1");
    EXPECT_EQ(m.bookText, "t2");
    EXPECT_EQ(m.eventText, "t3");
    EXPECT_EQ(m.extraText, "t4");
    EXPECT_EQ(m.extraValue, 105);

    OrdinaryRandomEventEndingTable randomTable;
    const OrdinaryRandomEventEndingRow& o = ParseNumbered(randomTable, "issssi");
    EXPECT_EQ(o.id, 100);
    EXPECT_EQ(o.imagePath, "t1");
    EXPECT_EQ(o.bookText, "t2");
    EXPECT_EQ(o.eventText, "t3");
    EXPECT_EQ(o.extraText, "t4");
    EXPECT_EQ(o.extraValue, 105);
}

TEST(RowColumns, BranchEndingHoldsEventTextFirstAndBookTextLast) {
    BranchEventEndingTable table;
    // The types string equals that of the other two ending tables, yet the texts stand in another
    // order: event, extra, book. Reading code copied from those tables would parse this file and
    // fill the wrong fields.
    const BranchEventEndingRow& r = ParseNumbered(table, "issssi");
    EXPECT_EQ(r.id, 100);
    EXPECT_EQ(r.imagePath, "t1");
    EXPECT_EQ(r.eventText, "t2");
    EXPECT_EQ(r.extraText, "t3");
    EXPECT_EQ(r.bookText, "t4");
    EXPECT_EQ(r.extraValue, 105);
}

TEST(RowColumns, CountEndingRowHasItsConditionInColumnFour) {
    CountEndingTable table;
    // The integer condition sits between the texts and pushes the extra text and value to columns
    // 5 and 6, one further than in the other ending tables.
    const CountEndingRow& r = ParseNumbered(table, "isssisi");
    EXPECT_EQ(r.id, 100);
    EXPECT_EQ(r.imagePath, "t1");
    EXPECT_EQ(r.bookText, "t2");
    EXPECT_EQ(r.eventText, "t3");
    EXPECT_EQ(r.condition, 104);
    EXPECT_EQ(r.extraText, "t5");
    EXPECT_EQ(r.extraValue, 106);
}

TEST(RowColumns, BookBuffAndAudioRowsHaveTheirColumnsInOrder) {
    AchievementIBookTable achievements;
    const AchievementIBookRow& a = ParseNumbered(achievements, "issii");
    EXPECT_EQ(a.id, 100);
    EXPECT_EQ(a.bookText, "t1");
    EXPECT_EQ(a.extraText, "t2");
    EXPECT_EQ(a.conditionType, 103);
    EXPECT_EQ(a.conditionValue, 104);

    CharacterIBookTable characters;
    const CharacterIBookRow& c = ParseNumbered(characters, "iss");
    EXPECT_EQ(c.id, 100);
    EXPECT_EQ(c.imagePath, "t1");
    EXPECT_EQ(c.name, "t2");

    BuffTable buffs;
    const BuffRow& b = ParseNumbered(buffs, "isssiiiiib");
    EXPECT_EQ(b.id, 100);
    EXPECT_EQ(b.iconPath, "t1");
    EXPECT_EQ(b.name, "t2");
    EXPECT_EQ(b.description, "t3");
    EXPECT_EQ(b.landTax, 104);
    EXPECT_EQ(b.health, 105);
    EXPECT_EQ(b.subject, 106);
    EXPECT_EQ(b.people, 107);
    EXPECT_EQ(b.count, 108);
    EXPECT_TRUE(b.isUp);

    AudioConfigTable audio;
    // The id of a sound is a text, so column 0 is "t0" here where the other tables have the
    // integer 100.
    const AudioConfigRow& s = ParseNumbered(audio, "ssisi");
    EXPECT_EQ(s.id, "t0");
    EXPECT_EQ(s.name, "t1");
    EXPECT_EQ(s.volume, 102);
    EXPECT_EQ(s.clipPath, "t3");
    EXPECT_EQ(s.audioType, 104);
}

// The addresses mix ".CSV" and ".csv"; on a case-sensitive file system a table whose address is
// one letter off would load as empty without a word. Every address must name a shipped file.
TEST(RowColumns, EveryTableAddressNamesAShippedFile) {
    // The table objects are temporaries and are gone after this statement, so Address() has to
    // refer to text that outlives its table. A new table must be added to this list by hand to be
    // covered.
    const std::string_view addresses[] = {
        AchievementIBookTable().Address(),
        BuffTable().Address(),
        CharacterIBookTable().Address(),
        MainCircuitEventTable().Address(),
        BranchEventTable().Address(),
        OrdinaryRandomEventTable().Address(),
        MainCircuitEventEndingTable().Address(),
        BranchEventEndingTable().Address(),
        CountEndingTable().Address(),
        OrdinaryRandomEventEndingTable().Address(),
        AudioConfigTable().Address(),
    };
    std::set<std::string_view> distinct;
    for (std::string_view address : addresses) {
        // rfind() with start position 0 can match only at the front, so this tests for the folder
        // prefix.
        EXPECT_EQ(address.rfind("Assets/HotUpDate/Tables/", 0), 0u) << address;
        // The source folder is put in front, so the result does not depend on the directory the
        // tests run from. A wrong letter case is caught only where the file system tells ".CSV"
        // from ".csv".
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QM_SOURCE_DIR) / address)) << address;
        distinct.insert(address);
    }
    // The set keeps equal addresses once, so two tables with the same address make it smaller than
    // the list.
    EXPECT_EQ(distinct.size(), std::size(addresses)) << "two tables read one file";
}

} // namespace
