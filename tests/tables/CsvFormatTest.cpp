// The layout of a table file: header lines, line feeds, carriage returns and quotes,
// cells, and the faults that stop a table. BuffTable (10 columns, ints, texts and a
// boolean) and CharacterIBookTable (a text in the last column) carry the cases.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CsvFixture.h"
#include "tables/BuffTable.h"
#include "tables/CharacterIBookTable.h"
#include "tables/TableParseError.h"

namespace {

// Walks the stored rows, not the index, so ids come out in file order with repeats kept, and it
// still works on a table whose load stopped half way and left GetRow() finding nothing.
std::vector<int> IdsOf(const BuffTable& table) {
    std::vector<int> ids;
    for (const BuffRow* row : table.GetAllRows()) ids.push_back(row->id);
    return ids;
}

// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb". It does not look for
// one already there, so pass text with bare line feeds.
std::string CrLf(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

struct FileCase {
    // Becomes part of the test's name through the lambda in the instantiation, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    std::string text;
    std::vector<int> ids;
};

class TableFileShape : public testing::TestWithParam<FileCase> {};

TEST_P(TableFileShape, ReadsExactlyTheTerminatedDataLines) {
    BuffTable table;
    ASSERT_NO_THROW(table.SetData(GetParam().text));
    EXPECT_EQ(IdsOf(table), GetParam().ids);
    for (int id : GetParam().ids) {
        // The ids within one case are distinct, so a lookup has to land on the very row listed;
        // ASSERT stops before a null row is read.
        ASSERT_NE(table.GetRow(id), nullptr) << id;
        EXPECT_EQ(table.GetRow(id)->id, id);
    }
}

// The header has Buff's real ten columns, while TableFile() writes three. Both serve for BuffTable
// because the number of header cells plays no part.
const std::string kHeaders =
    "id,iconPath,name,description,landTax,health,subject,people,count,isUp\n"
    "int,string,string,string,int,int,int,int,int,bool\n"
    "编号,图标,名称,描述,钱粮,健康,群臣,人民,次数,增益\n"
    ",,,,,,,,,\n";

INSTANTIATE_TEST_SUITE_P(
    Files, TableFileShape,
    testing::Values(FileCase{"EmptyFile", "", {}}, FileCase{"FewerThanFourHeaderLines", "id\nint\n", {}},
                    FileCase{"OnlyTheHeaderLines", kHeaders, {}},
                    FileCase{"HeaderLinesWithoutFinalLineFeed", kHeaders.substr(0, kHeaders.size() - 1), {}},
                    FileCase{"OneDataLineWithoutFinalLineFeed", kHeaders + BuffLine(1), {}},
                    FileCase{"OneDataLine", kHeaders + BuffLine(1) + "\n", {1}},
                    FileCase{"LastLineWithoutLineFeedIsLost",
                             kHeaders + BuffLine(1) + "\n" + BuffLine(2) + "\n" + BuffLine(3),
                             {1, 2}},
                    FileCase{"CrLfLineEnds", CrLf(kHeaders + BuffLine(1) + "\n" + BuffLine(2) + "\n"), {1, 2}},
                    FileCase{"CarriageReturnsAnywhere", kHeaders + "1\r2,icon,na\rme,desc,1,2,3,4,5,Tr\rue\n", {12}},
                    FileCase{"HeaderLinesAreNeverRead", "a,b\n\n\n,,,,,,\"\n" + BuffLine(4) + "\n", {4}},
                    FileCase{"MoreCellsThanColumns", kHeaders + BuffLine(5) + ",extra,,9\n", {5}},
                    FileCase{"FileOrderIsKept", TableFile({BuffLine(9), BuffLine(3), BuffLine(6)}), {9, 3, 6}}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(CsvFormat, CrLfFileParsesLikeLfFile) {
    const std::string lf = TableFile({"1,Assets/a.png,宋江", "2,Assets/b.png,林冲"});
    CharacterIBookTable a;
    CharacterIBookTable b;
    a.SetData(lf);
    b.SetData(CrLf(lf));
    ASSERT_EQ(a.GetRows().size(), 2u);
    ASSERT_EQ(b.GetRows().size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(a.GetRows()[k]->id, b.GetRows()[k]->id);
        EXPECT_EQ(a.GetRows()[k]->imagePath, b.GetRows()[k]->imagePath);
        EXPECT_EQ(a.GetRows()[k]->name, b.GetRows()[k]->name);
    }
    // Comparing the two tables would also pass if both were wrong in the same way, so one value is
    // pinned. The name is the last column, where a carriage return left in place would show.
    EXPECT_EQ(b.GetRows()[1]->name, "林冲");
}

TEST(CsvFormat, QuotesAreDroppedAndNeverProtectACommaOrLineFeed) {
    CharacterIBookTable table;
    // In the first line the quotes enclose a comma, yet it still separates the path from the name.
    // In the third, "9" in quotes must read as the integer 9 and four quotes in a row as an empty
    // text.
    table.SetData(TableFile({"7,\"Assets/a.png,宋江\"", "8,img,他说\"好\"", "\"9\",\"\",\"\"\"\""}));
    const auto& rows = table.GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->imagePath, "Assets/a.png");
    EXPECT_EQ(rows[0]->name, "宋江");
    EXPECT_EQ(rows[1]->name, "他说好");
    EXPECT_EQ(rows[2]->id, 9);
    EXPECT_EQ(rows[2]->imagePath, "");
    EXPECT_EQ(rows[2]->name, "");
}

TEST(CsvFormat, ThousandsSeparatorSplitsTheCell) {
    BuffTable table;
    // The amount 1,000 falls apart into 1 for landTax and 000, which is 0, for health, and later
    // cells move one column on. The line has eleven cells, arranged so that column 9 still holds a
    // boolean and the surplus True is ignored.
    table.SetData(TableFile({"1,icon,name,desc,1,000,3,4,5,True,True"}));
    const BuffRow* row = table.GetRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->landTax, 1);
    EXPECT_EQ(row->health, 0);
    EXPECT_EQ(row->subject, 3);
    EXPECT_EQ(row->count, 5);
    EXPECT_TRUE(row->isUp);
}

TEST(CsvFormat, LaterRowWithSameIdWinsAndBothRowsStay) {
    BuffTable table;
    table.SetData(TableFile({BuffLine(7, "first"), BuffLine(3), BuffLine(7, "second")}));
    EXPECT_EQ(IdsOf(table), (std::vector<int>{7, 3, 7}));
    ASSERT_NE(table.GetRow(7), nullptr);
    EXPECT_EQ(table.GetRow(7)->name, "second");
    // Compares addresses: the lookup must give the third stored row itself, not an equal copy.
    EXPECT_EQ(table.GetRow(7), table.GetAllRows()[2]);
    EXPECT_EQ(table.GetRow(4), nullptr);
}

TEST(CsvFormat, IndexFindsTheLastRowOfEveryKeyInALargeTable) {
    // Ids in steps, negative ones, the extremes and repeats, so that keys collide in the
    // index and the later row must replace the earlier one.
    std::vector<int32_t> ids;
    for (int k = 0; k < 3000; ++k) ids.push_back(k * 4096 - 6000000);
    // Steps of 8192 hit every second id of the first loop, so 500 ids repeat. For example,
    // -6000000 stands in rows 0 and 3000 and must be found as "r3000".
    for (int k = 0; k < 500; ++k) ids.push_back(k * 8192 - 6000000);
    ids.push_back(INT32_MIN);
    ids.push_back(INT32_MAX);
    std::string text = TableFile({});
    for (size_t row = 0; row < ids.size(); ++row) text += BuffLine(ids[row], "r" + std::to_string(row)) + "\n";
    BuffTable table;
    table.SetData(text);
    ASSERT_EQ(table.GetAllRows().size(), ids.size());
    // The expected answer: assigning in row order leaves the last name for each id, the same rule
    // the table's index must follow.
    std::map<int32_t, std::string> last;
    for (size_t row = 0; row < ids.size(); ++row) last[ids[row]] = "r" + std::to_string(row);
    for (const auto& [id, name] : last) {
        const BuffRow* found = table.GetRow(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->name, name) << id;
    }
    // Neither id was written: 1 falls between two steps, and -6000001 lies just below the first
    // one. A crowded index must still report them as absent.
    EXPECT_EQ(table.GetRow(1), nullptr);
    EXPECT_EQ(table.GetRow(-6000001), nullptr);
}

// --- Cells ------------------------------------------------------------------------------

struct CellCase {
    std::string cell;
    // The boolean cases share this type and use 1 for True and 0 for False.
    std::optional<int32_t> value; // empty: the cell fails
};

class IntegerCell : public testing::TestWithParam<CellCase> {};

TEST_P(IntegerCell, ReadsDecimalIntegersOnly) {
    const CellCase& c = GetParam();
    BuffTable table;
    const std::string text = TableFile({"1,icon,name,desc," + c.cell + ",2,3,4,5,True"});
    if (c.value) {
        ASSERT_NO_THROW(table.SetData(text));
        ASSERT_NE(table.GetRow(1), nullptr);
        EXPECT_EQ(table.GetRow(1)->landTax, *c.value);
    } else {
        try {
            table.SetData(text);
            FAIL() << "\"" << c.cell << "\" was accepted";
        } catch (const TableParseError& e) {
            EXPECT_EQ(e.line(), 5);
            EXPECT_EQ(e.column(), 4);
            // The match ends at "is" because the rest differs by fault: not an integer, or out of
            // the 32-bit range. The cell is quoted with its blanks, so two spaces appear as two
            // spaces.
            EXPECT_NE(std::string(e.what()).find(":5: column 4: \"" + c.cell + "\" is "), std::string::npos)
                << e.what();
        }
    }
}

// Blanks around the number, one leading sign and leading zeros are fine; blanks inside it or after
// the sign are not. Both 32-bit limits are read, and one step beyond either fails, as does a
// number too long even for 64 bits. The full-width digit is refused because ASCII digits alone
// count.
INSTANTIATE_TEST_SUITE_P(
    Cells, IntegerCell,
    testing::Values(CellCase{"-5", -5}, CellCase{" -5 ", -5}, CellCase{"+5", 5}, CellCase{"\t7\t", 7},
                    CellCase{"007", 7}, CellCase{"-0", 0}, CellCase{"2147483647", 2147483647},
                    CellCase{"-2147483648", INT32_MIN}, CellCase{"", std::nullopt}, CellCase{"  ", std::nullopt},
                    CellCase{"5.0", std::nullopt}, CellCase{"abc", std::nullopt}, CellCase{"5a", std::nullopt},
                    CellCase{"5 5", std::nullopt}, CellCase{"+-5", std::nullopt}, CellCase{"- 5", std::nullopt},
                    CellCase{"--5", std::nullopt}, CellCase{"+", std::nullopt}, CellCase{"0x10", std::nullopt},
                    CellCase{"１", std::nullopt}, CellCase{"2147483648", std::nullopt},
                    CellCase{"-2147483649", std::nullopt}, CellCase{"99999999999999999999", std::nullopt}));

class BooleanCell : public testing::TestWithParam<CellCase> {};

TEST_P(BooleanCell, ReadsTrueOrFalseInAnyCase) {
    const CellCase& c = GetParam();
    BuffTable table;
    const std::string text = TableFile({"1,icon,name,desc,1,2,3,4,5," + c.cell});
    if (c.value) {
        ASSERT_NO_THROW(table.SetData(text));
        ASSERT_NE(table.GetRow(1), nullptr);
        // Turns the 1 or 0 of the case into a boolean before comparing.
        EXPECT_EQ(table.GetRow(1)->isUp, *c.value != 0);
    } else {
        try {
            table.SetData(text);
            FAIL() << "\"" << c.cell << "\" was accepted";
        } catch (const TableParseError& e) {
            EXPECT_EQ(e.column(), 9);
            EXPECT_NE(std::string(e.what()).find("column 9: \"" + c.cell + "\" is not a boolean"), std::string::npos)
                << e.what();
        }
    }
}

// Letter case and outer blanks do not matter, but a blank inside the word does. The digits 1 and 0
// are refused, so a number that slips into this column is reported, not taken as a flag.
INSTANTIATE_TEST_SUITE_P(Cells, BooleanCell,
                         testing::Values(CellCase{"True", 1}, CellCase{"TRUE", 1}, CellCase{"tRuE", 1},
                                         CellCase{" True ", 1}, CellCase{"False", 0}, CellCase{"false", 0},
                                         CellCase{"\tFALSE", 0}, CellCase{"1", std::nullopt},
                                         CellCase{"0", std::nullopt}, CellCase{"", std::nullopt},
                                         CellCase{"yes", std::nullopt}, CellCase{"Truee", std::nullopt},
                                         CellCase{"T rue", std::nullopt}));

// --- Faults -----------------------------------------------------------------------------

std::string MessageOf(BuffTable& table, const std::string& text) {
    try {
        table.SetData(text);
    } catch (const TableParseError& e) {
        return e.what();
    }
    // Differs from any message expected below, so a load that wrongly succeeds shows up as a plain
    // mismatch.
    return "(no error)";
}

TEST(CsvFormat, BadCellNamesAddressLineColumnAndCell) {
    BuffTable table;
    EXPECT_EQ(MessageOf(table, TableFile({BuffLine(1), BuffLine(2), "3,icon,name,desc,abc,2,3,4,5,True"})),
              "Assets/HotUpDate/Tables/Buff.CSV:7: column 4: \"abc\" is not an integer");
}

TEST(CsvFormat, FaultMessagesForEachKindOfBadLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string at = "Assets/HotUpDate/Tables/Buff.CSV:";
    const Case cases[] = {
        {TableFile({"1,icon,name"}), at + "5: line has 3 cells, 10 expected"},
        {TableFile({"1,icon,name,desc,1,2,3,4,5"}), at + "5: line has 9 cells, 10 expected"},
        {TableFile({BuffLine(1), "", BuffLine(2)}), at + "6: empty line among the data"},
        {TableFile({BuffLine(1)}) + "\n", at + "6: empty line among the data"},
        {TableFile({"1,icon,a\\qb,desc,1,2,3,4,5,True"}), at + "5: column 2: \"a\\qb\" bad escape"},
        {TableFile({"1,icon,name,desc,1,2,3,4,5,1"}), at + "5: column 9: \"1\" is not a boolean (True or False)"},
        {TableFile({"1,icon,name,desc,1,2,3,4,3000000000,True"}),
         at + "5: column 8: \"3000000000\" is out of the 32-bit range"},
    };
    for (const Case& c : cases) {
        // A fresh table for each case keeps rows of an earlier, failed load out of the next one.
        BuffTable table;
        EXPECT_EQ(MessageOf(table, c.text), c.message);
    }
}

TEST(CsvFormat, BadLineKeepsEarlierRowsButBuildsNoIndex) {
    BuffTable table;
    EXPECT_THROW(table.SetData(TableFile({BuffLine(1), BuffLine(2), "3,icon", BuffLine(4)})), TableParseError);
    EXPECT_EQ(IdsOf(table), (std::vector<int>{1, 2}));
    EXPECT_EQ(table.GetRow(1), nullptr);
    EXPECT_EQ(table.GetRow(2), nullptr);
}

TEST(CsvFormat, ParseErrorIsARuntimeError) {
    BuffTable table;
    // Code that catches std::runtime_error, without knowing the parser's own type, must still
    // receive the fault.
    EXPECT_THROW(table.SetData(TableFile({"x"})), std::runtime_error);
}

} // namespace
