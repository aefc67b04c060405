#include "core/save/SaveJsonWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Quoted(const std::string& utf8) {
    std::string out;
    SaveJsonWriter::AppendQuoted(out, utf8);
    return out;
}

struct EscapeCase {
    const char* name;
    std::string input;
    std::string written;
};

TEST(SaveJsonWriterTest, StringsAreWrittenPerUtf16UnitByTheSaveFileRules) {
    const EscapeCase cases[] = {
        {"short escapes", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"slash stays", "Assets/HotUpDate/UI", R"("Assets/HotUpDate/UI")"},
        {"printable ASCII stays", " ~!#$%&'()*+,-.:;<=>?@[]^_`{|}", R"(" ~!#$%&'()*+,-.:;<=>?@[]^_`{|}")"},
        {"other control characters", std::string("\x00\x01\x0B\x1F", 4), R"("\u0000\u0001\u000B\u001F")"},
        {"DEL", "\x7F", R"("\u007F")"},
        {"Chinese in upper-case hex", "成就", R"("\u6210\u5C31")"},
        {"Latin-1 and full-width punctuation", "é，", R"("\u00E9\uFF0C")"},
        {"beyond U+FFFF as two surrogates", "\xF0\x9F\x80\x84", R"("\uD83C\uDC04")"},
        {"a stray continuation byte", "a\x80z", R"("a\uFFFDz")"},
        {"a truncated sequence", "\xE6\x88", R"("\uFFFD\uFFFD")"},
        {"an encoded surrogate", "\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},
        {"an overlong slash", "\xC0\xAF", R"("\uFFFD\uFFFD")"},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(Quoted(c.input), c.written) << c.name;
}

TEST(SaveJsonWriterTest, ObjectsAndArraysAreCompactWithCommasOnlyBetweenElements) {
    SaveJsonWriter w;
    w.BeginObject();
    w.Key("a");
    w.BeginArray();
    w.Int(-12);
    w.Bool(true);
    w.Null();
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.EndArray();
    w.Key("b");
    w.String("x");
    w.Key("c");
    w.Int(2147483647);
    w.EndObject();
    EXPECT_EQ(w.text(), R"({"a":[-12,true,null,{},[]],"b":"x","c":2147483647})");
}

} // namespace
