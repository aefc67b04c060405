/*
 * Parses a JSON text by recursive descent into the node array of a SaveJsonDocument. The methods
 * share one cursor, pos_: each starts on the first byte of its construct and leaves the cursor
 * just past the last. ParseValue appends a node and hands arrays and objects on, which call
 * ParseValue again for their children and fill in their own count and size once those are done.
 * Strings stay views into the text until an escape forces a decoded copy. A fault throws
 * SaveDataError, so a partly built document is never returned.
 */
#include "core/save/SaveJsonParser.h"

#include <array>
#include <cstdio>
#include <limits>

#include "core/save/JsonPlainBytes.h"
#include "core/save/SaveDataError.h"
#include "engine/base/Utf8.h"

namespace {

using Kind = SaveJsonValue::Kind;

// Takes the place of a surrogate without its partner, which UTF-8 cannot encode.
constexpr unsigned kReplacement = 0xFFFD;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that stand for themselves inside a string: not the quote, the backslash, a control
// character or a byte of a UTF-8 sequence (DEL is allowed).
constexpr std::array<bool, 256> kPlainInString = [] {
    // Bytes from 0x80 on stay false, which sends them to the UTF-8 check in ParseString.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

// The value of a hexadecimal digit, or -1.
constexpr std::array<signed char, 256> kHexDigit = [] {
    std::array<signed char, 256> digit{};
    digit.fill(-1);
    for (int c = 0; c < 10; ++c) digit['0' + c] = static_cast<signed char>(c);
    for (int c = 0; c < 6; ++c) {
        digit['a' + c] = static_cast<signed char>(10 + c);
        digit['A' + c] = static_cast<signed char>(10 + c);
    }
    return digit;
}();

// One above 0xFFFF, the largest value four digits can give, so it cannot be mistaken for a real
// result.
constexpr unsigned kNotHex = 0x10000;

// The value of the four hexadecimal digits at `p`, or kNotHex when one is none.
unsigned Hex4(const char* p) {
    // The caller must make sure that four bytes can be read from p.
    const int d0 = kHexDigit[static_cast<unsigned char>(p[0])];
    const int d1 = kHexDigit[static_cast<unsigned char>(p[1])];
    const int d2 = kHexDigit[static_cast<unsigned char>(p[2])];
    const int d3 = kHexDigit[static_cast<unsigned char>(p[3])];
    // A -1 sets the sign bit of the combined value, so one test covers all four digits. "4E2D"
    // gives 4, 14, 2 and 13, which join to 0x4E2D.
    if ((d0 | d1 | d2 | d3) < 0) return kNotHex;
    return static_cast<unsigned>((d0 << 12) | (d1 << 8) | (d2 << 4) | d3);
}

// Writes the code point as UTF-8 at `out` and moves past it.
void EncodeUtf8(char*& out, unsigned cp) {
    // The number of bytes follows from the size of cp: 0x4E2D takes the three-byte form and
    // becomes E4 B8 AD. ParseEscape replaces lone surrogates before it calls this.
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

SaveJsonDocument SaveJsonParser::ParseDocument(std::string_view text, const std::string& fileName) {
    SaveJsonDocument document(text);
    // The size check must come before ParseValue, which narrows offsets to 32 bits without looking
    // at them again.
    SaveJsonParser parser(text, fileName, document);
    // Offsets and node counts are 32 bits, and a string's place 31 (see Piece).
    if (text.size() >= SaveJsonDocument::kDecoded) parser.FailAt(0, "the file is too large to be read (2 GiB or more)");
    // About one value per 20 bytes in a save; the vector grows beyond that when it must.
    document.nodes_.reserve(text.size() / 16 + 1);
    parser.SkipWhitespace();
    if (parser.AtEnd()) parser.Fail("the file holds no JSON value (it is empty)");
    parser.ParseValue(0);
    parser.SkipWhitespace();
    // Only whitespace may follow the root value: "{} 1" fails at the 1.
    if (!parser.AtEnd()) parser.Fail("unexpected " + parser.Found() + " after the end of the JSON value");
    return document;
}

SaveJsonValue SaveJsonParser::Parse(std::string_view text, const std::string& fileName) {
    return ParseDocument(text, fileName).ToValue();
}

// Lines and columns are counted from the start of the text only here, so a parse that succeeds
// pays nothing for them. The empty path makes the message leave out its "at ..." part.
void SaveJsonParser::FailAt(size_t offset, const std::string& what) const {
    const auto [line, column] = SaveJsonDocument::PlaceIn(text_, offset);
    throw SaveDataError(file_, line, column, "", what);
}

std::string SaveJsonParser::Found() const {
    if (AtEnd()) return "end of file";
    unsigned char c = static_cast<unsigned char>(text_[pos_]);
    // A space is shown as "byte 0x20", since it would be hard to see between quotes; so are
    // control characters and bytes of a UTF-8 sequence, by their own numbers.
    if (c >= 0x21 && c <= 0x7E) return std::string("'") + static_cast<char>(c) + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
}

// Returns an index, not a pointer, because the vector may move its nodes as it grows. The node is
// appended before its children, which gives the parent-first order that FirstChild and Next depend
// on.
uint32_t SaveJsonParser::ParseValue(int depth) {
    if (AtEnd()) Fail("the file ends where a value is expected");
    std::vector<Node>& nodes = document_.nodes_;
    const auto index = static_cast<uint32_t>(nodes.size());
    Node& node = nodes.emplace_back();
    node.offset = static_cast<uint32_t>(pos_);
    const char c = text_[pos_];
    if (c == '{' || c == '[') {
        // The root has depth 0, so exactly kMaxDepth nested containers are accepted. The limit
        // bounds the recursion here and also in ToValue, which descends the same levels. Plain
        // values are not checked, as they go no deeper.
        if (depth >= kMaxDepth) Fail("arrays and objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    }
    switch (c) {
    case '{':
        node.kind = Kind::Object;
        ParseObject(index, depth); // `node` is no longer valid after this
        break;
    case '[':
        node.kind = Kind::Array;
        ParseArray(index, depth);
        break;
    case '"':
        node.kind = Kind::String;
        // ParseString appends no nodes, so the reference still holds here.
        node.text = ParseString();
        break;
    case 't':
        node.kind = Kind::Bool;
        node.flag = true;
        ParseLiteral("true");
        break;
    case 'f':
        node.kind = Kind::Bool;
        // The flag keeps its default, false; a null likewise keeps the node's default kind.
        ParseLiteral("false");
        break;
    case 'n': ParseLiteral("null"); break;
    default:
        if (c != '-' && !IsDigit(c)) Fail("expected a value, found " + Found());
        node.kind = Kind::Number;
        ParseNumber(node);
    }
    return index;
}

void SaveJsonParser::ParseObject(uint32_t index, int depth) {
    std::vector<Node>& nodes = document_.nodes_;
    uint32_t count = 0;
    ++pos_;
    SkipWhitespace();
    if (Peek() == '}' && !AtEnd()) {
        ++pos_;
    } else {
        while (true) {
            SkipWhitespace();
            // Also reached after a comma, so a trailing comma as in {"a":1,} fails on the brace.
            // Repeated names are not refused; each gets its own node.
            if (Peek() != '"' || AtEnd()) Fail("expected a member name in double quotes, found " + Found());
            const Piece key = ParseString();
            SkipWhitespace();
            if (Peek() != ':' || AtEnd()) {
                Fail("expected ':' after the member name \"" + std::string(document_.View(key)) + "\", found " +
                     Found());
            }
            ++pos_;
            SkipWhitespace();
            const uint32_t member = ParseValue(depth + 1);
            // The key can be stored only now, since the member's node did not exist when the name
            // was read. Indexing anew is needed because parsing the value may have moved the
            // nodes.
            nodes[member].key = key;
            ++count;
            SkipWhitespace();
            if (AtEnd()) Fail("the file ends inside an object");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                break;
            }
            Fail("expected ',' or '}' in an object, found " + Found());
        }
    }
    nodes[index].count = count;
    // Everything appended since index lies below this node. For {"a":[1,2]} the array at index 1
    // gets size 3 and the object at index 0 gets size 4, while their counts are 2 and 1.
    nodes[index].size = static_cast<uint32_t>(nodes.size() - index);
}

void SaveJsonParser::ParseArray(uint32_t index, int depth) {
    std::vector<Node>& nodes = document_.nodes_;
    uint32_t count = 0;
    ++pos_;
    SkipWhitespace();
    if (Peek() == ']' && !AtEnd()) {
        ++pos_;
    } else {
        while (true) {
            SkipWhitespace();
            // With a trailing comma, as in [1,], this call meets the bracket and fails with
            // "expected a value".
            ParseValue(depth + 1);
            ++count;
            SkipWhitespace();
            if (AtEnd()) Fail("the file ends inside an array");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                break;
            }
            Fail("expected ',' or ']' in an array, found " + Found());
        }
    }
    nodes[index].count = count;
    nodes[index].size = static_cast<uint32_t>(nodes.size() - index);
}

void SaveJsonParser::ParseLiteral(std::string_view word) {
    // Near the end of the text substr gives a shorter piece, so a cut-off "tru" is unequal and
    // fails here.
    if (text_.substr(pos_, word.size()) != word) Fail("expected a value, found " + Found());
    pos_ += word.size();
    char next = Peek();
    // Refuses a word that runs on, such as "nullx" or "true1"; other characters are left for the
    // caller to judge.
    if (!AtEnd() && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || IsDigit(next) || next == '_')) {
        Fail("unexpected " + Found() + " after " + std::string(word));
    }
}

// Checks only the grammar and keeps the literal's place in the text. Nothing is converted, so a
// number too large for any type still passes here.
void SaveJsonParser::ParseNumber(Node& node) {
    const char* const s = text_.data();
    const size_t n = text_.size();
    const size_t start = pos_;
    size_t i = pos_;
    auto fail = [&](const std::string& what) {
        // The cursor moves to the fault first, so that the error names that place and not the
        // start of the number.
        pos_ = i;
        Fail(what);
    };
    auto expectDigit = [&](const char* what) {
        if (i >= n || !IsDigit(s[i])) {
            pos_ = i;
            Fail(what + Found());
        }
    };
    auto digits = [&] {
        while (i < n && IsDigit(s[i])) ++i;
    };
    bool integral = true;
    if (s[i] == '-') ++i;
    expectDigit("expected a digit in a number, found ");
    if (s[i] == '0') {
        ++i;
        // "0", "-0" and "0.5" pass; "01" fails at the 1.
        if (i < n && IsDigit(s[i])) fail("a number must not begin with 0 followed by more digits");
    } else {
        digits();
    }
    if (i < n && s[i] == '.') {
        integral = false;
        ++i;
        expectDigit("expected a digit after the decimal point, found ");
        digits();
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        integral = false;
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        expectDigit("expected a digit in the exponent, found ");
        digits();
    }
    pos_ = i;
    node.flag = integral;
    // The text is shorter than 2 GiB, so the top bit of start is clear and View reads the literal
    // from the text.
    node.text = Piece{static_cast<uint32_t>(start), static_cast<uint32_t>(i - start)};
}

// Goes digit by digit, unlike Hex4, so that an error can point at the very digit that is wrong or
// missing.
unsigned SaveJsonParser::ParseHex4() {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        if (AtEnd()) Fail("the file ends inside a \\u escape");
        const int d = kHexDigit[static_cast<unsigned char>(text_[pos_])];
        if (d < 0) Fail("expected four hexadecimal digits after \\u, found " + Found());
        v = v * 16 + static_cast<unsigned>(d);
        ++pos_;
    }
    return v;
}

char* SaveJsonParser::DecodedSpace() {
    if (!document_.decoded_) document_.decoded_.reset(new char[text_.size()]);
    return document_.decoded_.get() + document_.decodedUsed_;
}

// Works on a local index i and sets pos_ only for ParseEscape, for errors and at the closing
// quote. Once an escape is met, bytes from run to i are still waiting to be copied. In "ab\ncd"
// the backslash flushes ab, ParseEscape writes the line feed, and the closing quote flushes cd,
// for a length of 5.
SaveJsonDocument::Piece SaveJsonParser::ParseString() {
    const size_t start = pos_; // the opening quote
    const char* const s = text_.data();
    const size_t n = text_.size();
    size_t i = start + 1;
    size_t run = i; // the first byte not yet copied, once the string is decoded
    char* decoded = nullptr; // where the decoded string begins, from its first escape on
    char* out = nullptr;
    while (true) {
        // Whole words are skipped only while one is left in the text; the byte loop below finishes
        // the rest. i never passes n, so n - i cannot wrap.
        while (n - i >= JsonPlainBytes::kWord && kPlainInString[static_cast<unsigned char>(s[i])]) {
            const size_t plain = JsonPlainBytes::PlainPrefix(s + i);
            i += plain;
            if (plain < JsonPlainBytes::kWord) break;
        }
        while (i < n && kPlainInString[static_cast<unsigned char>(s[i])]) ++i;
        if (i >= n) FailAt(start, "a string that begins here is never closed");
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"') {
            pos_ = i + 1;
            // Both quotes are left out: with the opening quote at offset 10, "abc" gives at 11 and
            // length 3.
            if (!decoded) return Piece{static_cast<uint32_t>(start + 1), static_cast<uint32_t>(i - start - 1)};
            out = std::copy(s + run, s + i, out);
            const auto at = static_cast<uint32_t>(decoded - document_.decoded_.get());
            // The space is claimed only when the string is complete, so the next decoded string
            // begins right after this one.
            document_.decodedUsed_ = static_cast<size_t>(out - document_.decoded_.get());
            return Piece{at | SaveJsonDocument::kDecoded, static_cast<uint32_t>(out - decoded)};
        }
        if (c == '\\') {
            if (!decoded) decoded = out = DecodedSpace();
            // The plain bytes before the escape must be written before the escape's own character,
            // or the order would be lost.
            out = std::copy(s + run, s + i, out);
            // A run of \u escapes of characters from U+0800 on that are no surrogates (the bulk
            // of a save: the writer escapes everything that is not ASCII, and the game's texts
            // are Chinese) is decoded here; any other escape, and every fault, by ParseEscape.
            while (n - i > 5 && s[i] == '\\' && s[i + 1] == 'u') {
                const unsigned cp = Hex4(s + i + 2);
                // Also stops on kNotHex, which is above 0xFFFF. What remains needs exactly three
                // bytes of UTF-8.
                if (cp < 0x800 || cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF)) break;
                out[0] = static_cast<char>(0xE0 | (cp >> 12));
                out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out[2] = static_cast<char>(0x80 | (cp & 0x3F));
                out += 3;
                i += 6;
            }
            run = i;
            // The run of escapes may have ended on plain text, the closing quote or the end of the
            // text; the main loop deals with these.
            if (i >= n || s[i] != '\\') continue;
            pos_ = i;
            ParseEscape(start, out);
            i = run = pos_;
            continue;
        }
        if (c < 0x20) {
            pos_ = i;
            Fail("a control character (" + Found() + ") must be escaped inside a string");
        }
        // A UTF-8 sequence: checked, so that the game never holds malformed text.
        char32_t cp;
        // Valid sequences are not copied here: they stay in the pending run, or in the view if no
        // escape comes.
        const size_t length = engine::Utf8::DecodeOne(text_, i, cp);
        if (length == 0) {
            pos_ = i;
            Fail("invalid UTF-8 (" + Found() + ") inside a string");
        }
        i += length;
    }
}

// Decodes the one escape at pos_ and advances out by the bytes written. stringStart is used only
// to report a string that is never closed.
void SaveJsonParser::ParseEscape(size_t stringStart, char*& out) {
    ++pos_; // the backslash
    if (AtEnd()) FailAt(stringStart, "a string that begins here is never closed");
    const char e = text_[pos_];
    switch (e) {
    case '"': *out++ = '"'; break;
    case '\\': *out++ = '\\'; break;
    case '/': *out++ = '/'; break;
    case 'b': *out++ = '\b'; break;
    case 'f': *out++ = '\f'; break;
    case 'n': *out++ = '\n'; break;
    case 'r': *out++ = '\r'; break;
    case 't': *out++ = '\t'; break;
    case 'u': {
        ++pos_;
        unsigned cp = ParseHex4();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate pairs with a following \u low surrogate into one character.
            if (text_.substr(pos_, 2) == "\\u") {
                const size_t savePos = pos_;
                pos_ += 2;
                const unsigned low = ParseHex4();
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Each surrogate carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    pos_ = savePos;
                    cp = kReplacement;
                }
            } else {
                cp = kReplacement;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        EncodeUtf8(out, cp);
        return; // ParseHex4 has moved past the digits
    }
    default: Fail("\\" + std::string(1, e) + " is not an escape of JSON");
    }
    // Steps past the single letter of a short escape.
    ++pos_;
}
