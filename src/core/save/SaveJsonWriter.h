#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes one compact JSON text in the save file's form: no spaces and no line breaks, ','
// between members and elements, ':' after a key. Strings are written per UTF-16 code unit:
// \b \t \n \f \r, \" and \\ escaped by a backslash, 0x20..0x7E as themselves (the slash too),
// every other unit as \u and four upper-case hex digits (a character beyond U+FFFF as its two
// surrogates), so the whole text is 7-bit ASCII. Bytes of the input that are not valid UTF-8
// are written as \uFFFD.
//
//   SaveJsonWriter w;
//   w.BeginObject(); w.Key("id"); w.Int(3); w.EndObject();   // {"id":3}
class SaveJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next member of the object being written.
    void Key(std::string_view name);
    void Int(int64_t value);
    void Bool(bool value);
    void Null();
    void String(std::string_view utf8);

    const std::string& text() const { return out_; }
    std::string Take() { return std::move(out_); }

    // A string in the save file's escaping, quotes included.
    static void AppendQuoted(std::string& out, std::string_view utf8);

private:
    // Before a value: the ',' that separates it from the previous one in an array.
    void BeforeValue();

    std::string out_;
    // Per open array or object: whether anything has been written into it yet.
    std::vector<bool> nonEmpty_;
    bool afterKey_ = false;
};
