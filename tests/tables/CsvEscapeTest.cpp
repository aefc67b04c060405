// The backslash escapes of text cells, decoded to UTF-8.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CsvFixture.h"
#include "tables/CharacterIBookTable.h"
#include "tables/CsvEscape.h"
#include "tables/TableParseError.h"

namespace {

struct EscapeCase {
    std::string cell;
    std::optional<std::string> text; // empty: a bad escape
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << '"' << c.cell << '"'; }

class EscapeDecoding : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeDecoding, GivesTheCharacterOrFails) {
    const EscapeCase& c = GetParam();
    std::string out = "stale";
    const bool ok = CsvEscape::Decode(c.cell, out);
    ASSERT_EQ(ok, c.text.has_value());
    if (ok) {
        EXPECT_EQ(out, *c.text);
    }
}

// The same cells through a table: a good one becomes the row's text, a bad one stops the
// load with the cell in the message.
TEST_P(EscapeDecoding, TextCellOfATableDecodesTheSameWay) {
    const EscapeCase& c = GetParam();
    CharacterIBookTable table;
    const std::string file = TableFile({"1,img," + c.cell});
    if (c.text) {
        ASSERT_NO_THROW(table.SetData(file));
        ASSERT_EQ(table.GetRows().size(), 1u);
        EXPECT_EQ(table.GetRows()[0]->name, *c.text);
    } else {
        try {
            table.SetData(file);
            FAIL() << "accepted";
        } catch (const TableParseError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Assets/HotUpDate/Tables/CharacterIBook.CSV:5: column 2: \"" + c.cell + "\" bad escape");
        }
    }
}

using S = std::string;

INSTANTIATE_TEST_SUITE_P(
    Escapes, EscapeDecoding,
    testing::Values(
        // Plain cells are taken as they are.
        EscapeCase{"", S("")}, EscapeCase{"第一回 宋江", S("第一回 宋江")},
        // Control characters.
        EscapeCase{"上\\n下", S("上\n下")}, EscapeCase{"\\r", S("\r")}, EscapeCase{"a\\tb", S("a\tb")},
        EscapeCase{"\\f\\v", S("\f\v")}, EscapeCase{"\\a\\b\\e", S("\a\b\x1B")},
        // Octal: one to three digits, low eight bits kept, a fourth digit is text.
        EscapeCase{"\\101", S("A")}, EscapeCase{"\\7", S("\x07")}, EscapeCase{"\\0", S("\0", 1)},
        EscapeCase{"\\12x", S("\nx")}, EscapeCase{"\\1012", S("A2")}, EscapeCase{"\\377", S("\u00FF")},
        EscapeCase{"\\777", S("\u00FF")}, EscapeCase{"\\400", S("\0", 1)},
        EscapeCase{"\\08", S("\0"
                             "8",
                             2)},
        EscapeCase{"\\8", std::nullopt}, EscapeCase{"\\9", std::nullopt},
        // \x takes exactly two hex digits.
        EscapeCase{"\\x41", S("A")}, EscapeCase{"\\x414", S("A4")}, EscapeCase{"\\xe9", S("\u00E9")},
        EscapeCase{"\\xFf", S("\u00FF")}, EscapeCase{"\\x4", std::nullopt}, EscapeCase{"\\x", std::nullopt},
        EscapeCase{"\\xG1", std::nullopt}, EscapeCase{"\\x4 ", std::nullopt},
        // \u takes exactly four; an escaped surrogate pair is one character.
        EscapeCase{"\\u4E2D", S("中")}, EscapeCase{"\\u0041\\u00e9", S("A\u00E9")}, EscapeCase{"\\u00412", S("A2")},
        EscapeCase{"\\uD83D\\uDE00", S("\U0001F600")}, EscapeCase{"\\u004", std::nullopt},
        EscapeCase{"\\u", std::nullopt}, EscapeCase{"\\uD800", std::nullopt}, EscapeCase{"\\uD800x", std::nullopt},
        EscapeCase{"\\uDC00", std::nullopt}, EscapeCase{"\\uD83D\\u0041", std::nullopt},
        // \c: U+0040 to U+005F or a lower-case letter, minus 64.
        EscapeCase{"\\cA", S("\x01")}, EscapeCase{"\\ca", S("\x01")}, EscapeCase{"\\c@", S("\0", 1)},
        EscapeCase{"\\c_", S("\x1F")}, EscapeCase{"\\c[", S("\x1B")}, EscapeCase{"\\cz", S("\x1A")},
        EscapeCase{"\\c1", std::nullopt}, EscapeCase{"\\c", std::nullopt}, EscapeCase{"\\c`", std::nullopt},
        EscapeCase{"\\c中", std::nullopt},
        // A non-word character stands for itself.
        EscapeCase{"\\\\", S("\\")}, EscapeCase{"50\\%", S("50%")}, EscapeCase{"\\ ", S(" ")},
        EscapeCase{"\\.\\-\\'", S(".-'")}, EscapeCase{"\\，\\。", S("，。")}, EscapeCase{"\\「", S("「")},
        EscapeCase{"\\😀", S("😀")}, EscapeCase{"\\\xFF", S("\xFF")},
        // Any other word character fails: letters of any script, 8, 9, the underscore.
        EscapeCase{"\\q", std::nullopt}, EscapeCase{"a\\qb", std::nullopt}, EscapeCase{"\\_", std::nullopt},
        EscapeCase{"\\N", std::nullopt}, EscapeCase{"\\中", std::nullopt}, EscapeCase{"\\é", std::nullopt},
        EscapeCase{"\\ж", std::nullopt}, EscapeCase{"\\か", std::nullopt},
        // A single backslash at the very end is dropped.
        EscapeCase{"abc\\", S("abc")}, EscapeCase{"\\", S("")}, EscapeCase{"a\\\\\\", S("a\\")},
        EscapeCase{"a\\\\", S("a\\")}));

// The line is split in blocks of 16 bytes; a comma or backslash must be found, and given to
// the right cell, wherever it falls in a block or in the remainder after the last block.
TEST(CsvEscape, EscapesAreFoundAtEveryPositionOfTheLine) {
    for (size_t pad = 0; pad < 40; ++pad) {
        const std::string filler(pad, 'x');
        CharacterIBookTable table;
        table.SetData(TableFile({"1," + filler + "\\\\" + ",名\\n字", "2," + filler + ",plain\\"}));
        ASSERT_EQ(table.GetRows().size(), 2u) << pad;
        EXPECT_EQ(table.GetRows()[0]->imagePath, filler + "\\") << pad;
        EXPECT_EQ(table.GetRows()[0]->name, "名\n字") << pad;
        EXPECT_EQ(table.GetRows()[1]->imagePath, filler) << pad;
        EXPECT_EQ(table.GetRows()[1]->name, "plain") << pad;
    }
}

TEST(CsvEscape, WordCharactersOfOtherScriptsCountAsLetters) {
    EXPECT_TRUE(CsvEscape::IsWordChar(U'中'));
    EXPECT_TRUE(CsvEscape::IsWordChar(U'ß'));
    EXPECT_TRUE(CsvEscape::IsWordChar(U'Ж'));
    EXPECT_TRUE(CsvEscape::IsWordChar(U'あ'));
    EXPECT_TRUE(CsvEscape::IsWordChar(U'々'));
    EXPECT_TRUE(CsvEscape::IsWordChar(U'ℓ'));
    EXPECT_TRUE(CsvEscape::IsWordChar(U'_'));
    EXPECT_FALSE(CsvEscape::IsWordChar(U'，'));
    EXPECT_FALSE(CsvEscape::IsWordChar(U'。'));
    EXPECT_FALSE(CsvEscape::IsWordChar(U'…'));
    EXPECT_FALSE(CsvEscape::IsWordChar(U'·'));
    EXPECT_FALSE(CsvEscape::IsWordChar(U'【'));
    EXPECT_FALSE(CsvEscape::IsWordChar(U'😀'));
    EXPECT_FALSE(CsvEscape::IsWordChar(U'-'));
}

} // namespace
