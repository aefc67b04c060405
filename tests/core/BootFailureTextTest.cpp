#include "core/boot/BootFailureText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* message;
    const char* shown;
};

// The place is read from the first colon that "LINE: " or "LINE:COLUMN: " follows; anything
// else is shown whole after "错误：".
const Case kCases[] = {
    {"Assets/HotUpDate/Tables/Buff.CSV:5: line has 4 cells, 5 expected",
     "出错的文件：Assets/HotUpDate/Tables/Buff.CSV\n出错的位置：第 5 行\n错误：line has 4 cells, 5 expected"},
    {"UI/Card.prefab:12:34: expected '}'",
     "出错的文件：UI/Card.prefab\n出错的位置：第 12 行，第 34 列\n错误：expected '}'"},
    // A colon in the file name, and a place that looks like one until its ": ".
    {"C:/game/a.csv:3: bad", "出错的文件：C:/game/a.csv\n出错的位置：第 3 行\n错误：bad"},
    {"a:1:2:3: x", "出错的文件：a:1\n出错的位置：第 2 行，第 3 列\n错误：x"},
    {"a:12:34 x: y", "错误：a:12:34 x: y"},
    {"a:1:: x", "错误：a:1:: x"},
    // What follows may run over lines and be empty; the file may not.
    {"save.json:7: first\nsecond", "出错的文件：save.json\n出错的位置：第 7 行\n错误：first\nsecond"},
    {"save.json:7: ", "出错的文件：save.json\n出错的位置：第 7 行\n错误："},
    {":7: x", "错误：:7: x"},
    {"two\nlines.csv:7: x", "错误：two\nlines.csv:7: x"},
    {"no place at all", "错误：no place at all"},
    {"file.csv:x: y", "错误：file.csv:x: y"},
    {"file.csv:9:", "错误：file.csv:9:"},
    {"", "原因不明"},
};

TEST(BootFailureText, ReadsThePlaceFromTheMessageOrShowsItWhole) {
    for (const Case& c : kCases) {
        EXPECT_EQ(BootFailureText::Describe(c.message), c.shown) << "message: " << c.message;
    }
}

TEST(BootFailureText, SaveNoteNamesTheSaveFolder) {
    EXPECT_EQ(BootFailureText::SaveNote("/home/p/data/AllData.json"),
              "\n存档所在的文件夹：/home/p/data\n存档保持原样，没有被覆盖。");
}

} // namespace
