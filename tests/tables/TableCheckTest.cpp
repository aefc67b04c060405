// The checks the boot makes of the loaded tables: a row that points to nothing, a value
// ending that no row gives, and a buy-buff guide that no buff could end.
#include "support/GameTestWorld.h"
#include "support/TableLines.h"

#include "tables/TableCheck.h"
#include "tables/TableParseError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class TableCheckTest : public GameTestWorld {
protected:
    // Takes the check as a callable, so one try block serves checks with different arguments.
    // Catching the base std::exception lets a test compare the text whatever the derived type is.
    template <class F>
    static std::string Fault(F check) {
        try {
            check(*TableManager::Instance());
        } catch (const std::exception& e) {
            // The text is copied into the returned string here, since the pointer from what() dies
            // with the exception.
            return e.what();
        }
        return "";
    }
    static std::string References() {
        return Fault([](const TableManager& t) { TableCheck::CheckReferences(t); });
    }
};

TEST_F(TableCheckTest, ARowThatPointsToNothingIsNamedByItsTableLineAndColumn) {
    // Buff 3, character 8 and ending 40 are the targets for the branch rows below. Row 20 points
    // forward to row 21 in its own table, so a reference must be looked up against the whole
    // table, not just the rows above it.
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 3})});
    SetTable(&TableManager::characterIBookTable, {TableLine(CharacterLine{.id = 8})});
    SetTable(&TableManager::branchEventEndingTable, {TableLine(StoryEndingLine{.id = 40})});
    SetTable(&TableManager::branchEventTable,
             {TableLine(BranchEventLine{.id = 20, .rightNextId = 21, .rightEndingId = 40, .characterId = 8}),
              TableLine(BranchEventLine{.id = 21, .leftBuffId = 3})});
    EXPECT_EQ(References(), "") << "0 names none, and every id here names a row";

    // Each case gives row 21 one bad id and leaves its other references at 0, so just one fault
    // can be reported. The message opens with the table that holds the reference and closes with
    // the table that lacks the id.
    struct Case {
        BranchEventLine second;
        std::string message;
    } cases[] = {
        {{.id = 21, .leftNextId = 22},
         "Assets/HotUpDate/Tables/BranchEvent.CSV:6: column 12: \"22\" (leftNextId of row 21) names no row of "
         "BranchEvent.CSV"},
        {{.id = 21, .rightEndingId = 41},
         "Assets/HotUpDate/Tables/BranchEvent.CSV:6: column 5: \"41\" (rightEndingId of row 21) names no row of "
         "BranchEventEnding.csv"},
        {{.id = 21, .rightBuffId = 4},
         "Assets/HotUpDate/Tables/BranchEvent.CSV:6: column 6: \"4\" (rightBuffId of row 21) names no row of Buff.CSV"},
        {{.id = 21, .characterId = 9},
         "Assets/HotUpDate/Tables/BranchEvent.CSV:6: column 19: \"9\" (characterId of row 21) names no row of "
         "CharacterIBook.CSV"},
    };
    for (const Case& c : cases) {
        SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 20}), TableLine(c.second)});
        EXPECT_EQ(References(), c.message);
    }
    // The last case left a row that names character 9, which would still be a fault, so the branch
    // table is emptied before the next table is tried.
    SetTable(&TableManager::branchEventTable, {});
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 30, .leftEndingId = 50})});
    EXPECT_EQ(References(),
              "Assets/HotUpDate/Tables/OrdinaryRandomEvent.CSV:5: column 11: \"50\" (leftEndingId of row "
              "30) names no row of OrdinaryRandomEventEnding.csv");
    // Emptied for the same reason: ending 50 is still unresolved.
    SetTable(&TableManager::ordinaryRandomEventTable, {});
    SetTable(&TableManager::mainCircuitEventTable, {TableLine(MainEventLine{.id = 10, .rightEndingId2 = 60})});
    EXPECT_EQ(References(),
              "Assets/HotUpDate/Tables/MainCircuitEvent.CSV:5: column 6: \"60\" (rightEndingId2 of row "
              "10) names no row of MainCircuitEventEnding.csv");
}

TEST_F(TableCheckTest, EveryValueAtItsEndHasAnEnding) {
    auto check = [] { return Fault([](const TableManager& t) { TableCheck::CheckValueEndings(t); }); };
    std::vector<std::string> rows;
    // Ids and conditions run together from 1 to 8, so condition n sits at index n - 1 until a row
    // is erased.
    for (int condition = 1; condition <= 8; ++condition) {
        rows.push_back(TableLine(CountEndingLine{.id = condition, .condition = condition}));
    }
    SetTable(&TableManager::countEndingTable, rows);
    EXPECT_EQ(check(), "");
    // 健康 at 100 may end by 9 and 10 instead of 2; by one of them alone it may not.
    rows.erase(rows.begin() + 1);
    // With 2 gone, 9 without 10 must still be refused, and the message must name 2 as the missing
    // condition.
    rows.push_back(TableLine(CountEndingLine{.id = 9, .condition = 9}));
    SetTable(&TableManager::countEndingTable, rows);
    EXPECT_EQ(check(),
              "Assets/HotUpDate/Tables/CountEnding.csv: no row has the condition 2 (健康 at 100, nor both 9 "
              "and 10): a reign that reaches it could not end");
    rows.push_back(TableLine(CountEndingLine{.id = 10, .condition = 10}));
    SetTable(&TableManager::countEndingTable, rows);
    EXPECT_EQ(check(), "");
    // Condition 2 was erased earlier, so the list now reads 1, 3, 4, 5, 6, 7, 8, 9, 10 and index 6
    // holds 8.
    rows.erase(rows.begin() + 6); // condition 8
    SetTable(&TableManager::countEndingTable, rows);
    EXPECT_EQ(check(),
              "Assets/HotUpDate/Tables/CountEnding.csv: no row has the condition 8 (百姓 at 100): a reign "
              "that reaches it could not end");
}

TEST_F(TableCheckTest, ThePendingBuyBuffGuideNeedsABuffRow) {
    auto check = [](bool pending) {
        return Fault([pending](const TableManager& t) { TableCheck::CheckBuffGuide(t, pending); });
    };
    SetTable(&TableManager::buffTable, {});
    EXPECT_EQ(check(false), "") << "a guide already shown waits for nothing";
    // Looks for a part of the message, so this test leaves the rest of the wording open.
    EXPECT_NE(check(true).find("Assets/HotUpDate/Tables/Buff.CSV: the table has no buff, while the buy-buff guide is "
                               "still to be shown"),
              std::string::npos)
        << check(true);
    // One buff row of any id is enough to satisfy the check.
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 1})});
    EXPECT_EQ(check(true), "");
}

} // namespace
