#pragma once

#include <string>
#include <string_view>

#include "core/save/SaveJsonValue.h"

// A strict reader of one JSON text (RFC 8259) into a SaveJsonValue tree: whitespace around
// tokens, nothing after the value, UTF-8 checked inside strings, escapes decoded (a lone
// surrogate escape becomes U+FFFD, since the game's strings are UTF-8), nesting limited to
// kMaxDepth levels. A text that is not such JSON throws SaveDataError naming `fileName`, the
// line and column and what was wrong. The text must not begin with a byte-order mark.
class SaveJsonParser {
public:
    static constexpr int kMaxDepth = 200;

    static SaveJsonValue Parse(std::string_view text, const std::string& fileName);

private:
    SaveJsonParser(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {}

    SaveJsonValue ParseValue(int depth);
    void ParseString(std::string& out);
    void ParseNumber(SaveJsonValue& value);
    void ParseLiteral(std::string_view word);
    unsigned ParseHex4();
    void SkipWhitespace();
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    void Advance();
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailAt(int line, int column, const std::string& what) const;
    std::string Found() const;

    std::string_view text_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};
