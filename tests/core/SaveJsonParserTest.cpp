/*
 * Checks the tree that Parse builds from JSON text and the error it throws on bad text. One test
 * parses a small document and compares its nodes with a table of expected kinds, places and texts.
 * The other catches the SaveDataError and compares its whole message, which carries file name,
 * line and column. Lines and columns count from 1, and a column counts characters, not UTF-8
 * bytes.
 */
#include "core/save/SaveDataError.h"
#include "core/save/SaveJsonParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = SaveJsonValue::Kind;

// The tree form (the bundle configurations' reader) holds every value with its place.
TEST(SaveJsonParserTest, TheTreeHoldsEachValueWithItsLineAndColumnInCharacters) {
    const std::string text = "{\r\n \"a\": [1, -2.5e3, \"x\\u4E2D\"],\n \"陛\": {\"b\": null, \"c\": true}\n}";
    const SaveJsonValue root = SaveJsonParser::Parse(text, "f.json");
    struct Expected {
        const SaveJsonValue* value;
        Kind kind;
        int line;
        int column;
        std::string text;
    };
    // The sizes are asserted before the members are indexed, so a short tree ends the test here.
    ASSERT_EQ(root.members.size(), 2u);
    const SaveJsonValue& list = root.members[0].second;
    const SaveJsonValue& object = root.members[1].second;
    ASSERT_EQ(list.items.size(), 3u);
    ASSERT_EQ(object.members.size(), 2u);
    EXPECT_EQ(root.members[0].first, "a");
    EXPECT_EQ(root.members[1].first, "陛");
    EXPECT_EQ(object.members[0].first, "b");
    EXPECT_EQ(object.members[1].first, "c");
    const Expected expected[] = {
        {&root, Kind::Object, 1, 1, ""},
        {&list, Kind::Array, 2, 7, ""},
        {&list.items[0], Kind::Number, 2, 8, "1"},
        {&list.items[1], Kind::Number, 2, 11, "-2.5e3"},
        {&list.items[2], Kind::String, 2, 19, "x中"},
        {&object, Kind::Object, 3, 7, ""},
        {&object.members[0].second, Kind::Null, 3, 13, ""},
        {&object.members[1].second, Kind::Bool, 3, 24, ""},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.value->kind, e.kind) << e.line << ":" << e.column;
        EXPECT_EQ(e.value->line, e.line) << e.text;
        EXPECT_EQ(e.value->column, e.column) << e.text;
        EXPECT_EQ(e.value->text, e.text);
    }
    EXPECT_TRUE(list.items[0].integral);
    // -2.5e3 equals -2500, a whole number, yet it is not integral: the way it is written decides.
    EXPECT_FALSE(list.items[1].integral);
    EXPECT_TRUE(object.members[1].second.boolean);
}

TEST(SaveJsonParserTest, TheTreeFormFailsAsTheSaveReaderDoes) {
    try {
        SaveJsonParser::Parse("[\n  \"陛下\", tru]", "f.json");
        ADD_FAILURE() << "the text was read";
    } catch (const SaveDataError& e) {
        EXPECT_STREQ(e.what(), "f.json:2:9: expected a value, found 't'");
    }
}

} // namespace
