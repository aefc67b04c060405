#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/save/SaveJsonDocument.h"
#include "core/save/SaveJsonValue.h"

// A strict reader of one JSON text (RFC 8259): whitespace around tokens, nothing after the
// value, UTF-8 checked inside strings, escapes decoded (a lone surrogate escape becomes U+FFFD,
// since the game's strings are UTF-8), nesting limited to kMaxDepth levels. A text that is not
// such JSON throws SaveDataError naming `fileName`, the line and column and what was wrong
// (texts of 2 GiB or more are refused). The text must not begin with a byte-order mark.
//
// The text is read in place, once, byte runs at a time; the place of a byte is worked out only
// for an error message.
class SaveJsonParser {
public:
    static constexpr int kMaxDepth = 200;

    // The flat form; the document refers to `text`, which must outlive it.
    static SaveJsonDocument ParseDocument(std::string_view text, const std::string& fileName);
    // The tree form, which holds copies of its strings.
    static SaveJsonValue Parse(std::string_view text, const std::string& fileName);

private:
    using Node = SaveJsonDocument::Node;
    using Piece = SaveJsonDocument::Piece;

    SaveJsonParser(std::string_view text, const std::string& fileName, SaveJsonDocument& document)
        : text_(text), file_(fileName), document_(document) {}

    // Appends the value at pos_ and the nodes below it; returns the value's index.
    uint32_t ParseValue(int depth);
    void ParseObject(uint32_t index, int depth);
    void ParseArray(uint32_t index, int depth);
    Piece ParseString();
    void ParseEscape(size_t stringStart, char*& out);
    void ParseNumber(Node& node);
    void ParseLiteral(std::string_view word);
    unsigned ParseHex4();
    char* DecodedSpace();
    void SkipWhitespace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    [[noreturn]] void Fail(const std::string& what) const { FailAt(pos_, what); }
    [[noreturn]] void FailAt(size_t offset, const std::string& what) const;
    std::string Found() const;

    std::string_view text_;
    const std::string& file_;
    SaveJsonDocument& document_;
    size_t pos_ = 0;
};
