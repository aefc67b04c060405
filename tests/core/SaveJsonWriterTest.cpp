/*
 * Checks the text that SaveJsonWriter produces, from single strings up to nested values. A table
 * pairs raw UTF-8 input with its quoted form; one test writes each entry alone, another moves it
 * through plain filler. The remaining tests drive whole writers: they open an object, give each
 * key its value, close what they opened and compare text().
 */
#include "core/save/SaveJsonWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

const EscapeCase kEscapes[] = {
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

TEST(SaveJsonWriterTest, StringsAreWrittenPerUtf16UnitByTheSaveFileRules) {
    for (const EscapeCase& c : kEscapes) EXPECT_EQ(Quoted(c.input), c.written) << c.name;
}

TEST(SaveJsonWriterTest, StringsAreWrittenAlikeWhereverTheirEscapesFallInAWord) {
    // Plain bytes go in eight at a time: every case at every place of a word, and twice.
    for (const EscapeCase& c : kEscapes) {
        const std::string written = c.written.substr(1, c.written.size() - 2);
        // The first copy starts at offsets 0 to 17, so it meets each place in an eight-byte word
        // at least twice. The second always starts at 17 plus the input's length. At 17 the filler
        // b is empty and the two copies touch.
        for (int before = 0; before <= 17; ++before) {
            const std::string a(before, 'a'), b(17 - before, 'b');
            EXPECT_EQ(Quoted(a + c.input + b + c.input), "\"" + a + written + b + written + "\"")
                << c.name << " after " << before;
        }
    }
}

TEST(SaveJsonWriterTest, APreparedKeyIsWrittenAsItsName) {
    for (std::string_view name : {"id", "rightEndingId1", "", "a\"b\\/é\n"}) {
        SaveJsonWriter byName, prepared;
        byName.BeginObject();
        prepared.BeginObject();
        // Two rounds cover a key right after the brace and one after a comma; for "id" the text is
        // {"id":0,"id":1}.
        for (int i = 0; i < 2; ++i) {
            byName.Key(name);
            byName.Int(i);
            prepared.Key(SaveJsonWriter::PreparedKey(name));
            prepared.Int(i);
        }
        byName.EndObject();
        prepared.EndObject();
        EXPECT_EQ(prepared.text(), byName.text());
        // Equality alone would also hold if both writers had written nothing.
        EXPECT_EQ(prepared.text().substr(0, 2), "{\"") << name;
    }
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
