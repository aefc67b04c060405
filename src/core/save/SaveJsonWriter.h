#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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
    SaveJsonWriter() = default;
    // Writes on after the text of `out` (a byte-order mark, say), into the room it has reserved.
    explicit SaveJsonWriter(std::string out) : out_(std::move(out)), size_(out_.size()) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // A key escaped once for many writes (the field names of rows): Key(PreparedKey) writes
    // what Key(name) would.
    class PreparedKey {
    public:
        explicit PreparedKey(std::string_view name);

    private:
        friend class SaveJsonWriter;
        std::string text_; // quoted and escaped, ':' after it
    };

    // The key of the next member of the object being written.
    void Key(std::string_view name);
    void Key(const PreparedKey& key);
    void Int(int64_t value);
    void Bool(bool value);
    void Null();
    void String(std::string_view utf8);

    std::string_view text() const { return std::string_view(out_.data(), size_); }
    std::string Take() {
        out_.resize(size_);
        size_ = 0;
        return std::move(out_);
    }

    // A string in the save file's escaping, quotes included.
    static void AppendQuoted(std::string& out, std::string_view utf8);

private:
    // Before a value: the ',' that separates it from the previous one in an array.
    void BeforeValue();
    void BeforeKey();
    void Open(char bracket);
    void Close(char bracket);
    void Quoted(std::string_view utf8);
    void Put(std::string_view piece);
    void Put(char c) {
        *Room(1) = c;
        ++size_;
    }
    // Where the next `count` characters go: the text is written through a pointer into out_,
    // which is kept longer than the text (size_) so that it grows seldom.
    char* Room(size_t count) {
        if (out_.size() - size_ < count) Grow(count);
        return out_.data() + size_;
    }
    void Grow(size_t count);

    std::string out_;
    size_t size_ = 0;
    // The arrays and objects open, and whether the innermost holds anything yet.
    int depth_ = 0;
    bool nonEmpty_ = false;
    bool afterKey_ = false;
};
