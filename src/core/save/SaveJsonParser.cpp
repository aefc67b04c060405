#include "core/save/SaveJsonParser.h"

#include <cstdio>

#include "core/save/SaveDataError.h"
#include "engine/base/Utf8.h"

namespace {

void AppendUtf8(std::string& out, unsigned cp) { engine::Utf8::Append(out, static_cast<char32_t>(cp)); }

constexpr unsigned kReplacement = 0xFFFD;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

SaveJsonValue SaveJsonParser::Parse(std::string_view text, const std::string& fileName) {
    SaveJsonParser parser(text, fileName);
    parser.SkipWhitespace();
    if (parser.AtEnd()) parser.Fail("the file holds no JSON value (it is empty)");
    SaveJsonValue root = parser.ParseValue(0);
    parser.SkipWhitespace();
    if (!parser.AtEnd()) parser.Fail("unexpected " + parser.Found() + " after the end of the JSON value");
    return root;
}

void SaveJsonParser::Advance() {
    unsigned char c = static_cast<unsigned char>(text_[pos_++]);
    if (c == '\n') {
        ++line_;
        column_ = 1;
    } else if ((c & 0xC0) != 0x80) {
        // Columns count characters: the continuation bytes of a UTF-8 sequence add nothing.
        ++column_;
    }
}

void SaveJsonParser::Fail(const std::string& what) const { FailAt(line_, column_, what); }

void SaveJsonParser::FailAt(int line, int column, const std::string& what) const {
    throw SaveDataError(file_, line, column, "", what);
}

std::string SaveJsonParser::Found() const {
    if (AtEnd()) return "end of file";
    unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (c >= 0x21 && c <= 0x7E) return std::string("'") + static_cast<char>(c) + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
}

void SaveJsonParser::SkipWhitespace() {
    while (!AtEnd()) {
        char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        Advance();
    }
}

SaveJsonValue SaveJsonParser::ParseValue(int depth) {
    SaveJsonValue value;
    value.line = line_;
    value.column = column_;
    char c = Peek();
    if (AtEnd()) Fail("the file ends where a value is expected");
    if (c == '{' || c == '[') {
        if (depth >= kMaxDepth) Fail("arrays and objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    }
    switch (c) {
    case '{': {
        value.kind = SaveJsonValue::Kind::Object;
        Advance();
        SkipWhitespace();
        if (Peek() == '}' && !AtEnd()) {
            Advance();
            return value;
        }
        while (true) {
            SkipWhitespace();
            if (Peek() != '"' || AtEnd()) Fail("expected a member name in double quotes, found " + Found());
            std::string key;
            ParseString(key);
            SkipWhitespace();
            if (Peek() != ':' || AtEnd()) Fail("expected ':' after the member name \"" + key + "\", found " + Found());
            Advance();
            SkipWhitespace();
            SaveJsonValue member = ParseValue(depth + 1);
            value.members.push_back(SaveJsonMember{std::move(key), std::move(member)});
            SkipWhitespace();
            if (AtEnd()) Fail("the file ends inside an object");
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == '}') {
                Advance();
                return value;
            }
            Fail("expected ',' or '}' in an object, found " + Found());
        }
    }
    case '[': {
        value.kind = SaveJsonValue::Kind::Array;
        Advance();
        SkipWhitespace();
        if (Peek() == ']' && !AtEnd()) {
            Advance();
            return value;
        }
        while (true) {
            SkipWhitespace();
            value.items.push_back(ParseValue(depth + 1));
            SkipWhitespace();
            if (AtEnd()) Fail("the file ends inside an array");
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == ']') {
                Advance();
                return value;
            }
            Fail("expected ',' or ']' in an array, found " + Found());
        }
    }
    case '"':
        value.kind = SaveJsonValue::Kind::String;
        ParseString(value.text);
        return value;
    case 't':
        value.kind = SaveJsonValue::Kind::Bool;
        ParseLiteral("true");
        value.boolean = true;
        return value;
    case 'f':
        value.kind = SaveJsonValue::Kind::Bool;
        ParseLiteral("false");
        return value;
    case 'n':
        value.kind = SaveJsonValue::Kind::Null;
        ParseLiteral("null");
        return value;
    default:
        if (c == '-' || IsDigit(c)) {
            value.kind = SaveJsonValue::Kind::Number;
            ParseNumber(value);
            return value;
        }
        Fail("expected a value, found " + Found());
    }
}

void SaveJsonParser::ParseLiteral(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) Fail("expected a value, found " + Found());
    for (size_t i = 0; i < word.size(); ++i) Advance();
    char next = Peek();
    if (!AtEnd() && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || IsDigit(next) || next == '_')) {
        Fail("unexpected " + Found() + " after " + std::string(word));
    }
}

void SaveJsonParser::ParseNumber(SaveJsonValue& value) {
    size_t start = pos_;
    bool integral = true;
    if (Peek() == '-') Advance();
    if (AtEnd() || !IsDigit(Peek())) Fail("expected a digit in a number, found " + Found());
    if (Peek() == '0') {
        Advance();
        if (!AtEnd() && IsDigit(Peek())) Fail("a number must not begin with 0 followed by more digits");
    } else {
        while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    if (!AtEnd() && Peek() == '.') {
        integral = false;
        Advance();
        if (AtEnd() || !IsDigit(Peek())) Fail("expected a digit after the decimal point, found " + Found());
        while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
        integral = false;
        Advance();
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) Advance();
        if (AtEnd() || !IsDigit(Peek())) Fail("expected a digit in the exponent, found " + Found());
        while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    value.integral = integral;
    value.text = std::string(text_.substr(start, pos_ - start));
}

unsigned SaveJsonParser::ParseHex4() {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        if (AtEnd()) Fail("the file ends inside a \\u escape");
        char c = Peek();
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            Fail("expected four hexadecimal digits after \\u, found " + Found());
        v = v * 16 + d;
        Advance();
    }
    return v;
}

void SaveJsonParser::ParseString(std::string& out) {
    int startLine = line_, startColumn = column_;
    Advance(); // the opening quote
    while (true) {
        if (AtEnd()) FailAt(startLine, startColumn, "a string that begins here is never closed");
        unsigned char c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            Advance();
            return;
        }
        if (c < 0x20) Fail("a control character (" + Found() + ") must be escaped inside a string");
        if (c == '\\') {
            Advance();
            if (AtEnd()) FailAt(startLine, startColumn, "a string that begins here is never closed");
            char e = Peek();
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                Advance();
                unsigned cp = ParseHex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // A high surrogate pairs with a following \u low surrogate into one character.
                    if (text_.substr(pos_, 2) == "\\u") {
                        size_t savePos = pos_;
                        int saveLine = line_, saveColumn = column_;
                        Advance();
                        Advance();
                        unsigned low = ParseHex4();
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            pos_ = savePos;
                            line_ = saveLine;
                            column_ = saveColumn;
                            cp = kReplacement;
                        }
                    } else {
                        cp = kReplacement;
                    }
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    cp = kReplacement;
                }
                AppendUtf8(out, cp);
                continue; // ParseHex4 has moved past the digits
            }
            default: Fail("\\" + std::string(1, e) + " is not an escape of JSON");
            }
            Advance();
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            Advance();
            continue;
        }
        // A UTF-8 sequence: checked, so that the game never holds malformed text.
        char32_t decoded;
        const size_t length = engine::Utf8::DecodeOne(text_, pos_, decoded);
        if (length == 0) Fail("invalid UTF-8 (" + Found() + ") inside a string");
        for (size_t i = 0; i < length; ++i) {
            out += text_[pos_];
            Advance();
        }
    }
}
