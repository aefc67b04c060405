#include "core/save/SaveJsonWriter.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstring>

#include "core/save/JsonPlainBytes.h"
#include "engine/base/Utf8.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// How each ASCII byte is written inside a string: 0 as itself, 'u' as \u00XX, else a backslash
// and this letter.
constexpr std::array<char, 128> kAsciiEscape = [] {
    std::array<char, 128> escape{};
    for (int c = 0; c < 0x20; ++c) escape[c] = 'u';
    escape['\b'] = 'b';
    escape['\t'] = 't';
    escape['\n'] = 'n';
    escape['\f'] = 'f';
    escape['\r'] = 'r';
    escape['"'] = '"';
    escape['\\'] = '\\';
    escape[0x7F] = 'u';
    return escape;
}();

// The most characters one byte of a string's UTF-8 becomes: \u and four digits for a control
// character or a malformed byte (a well-formed sequence takes at most three a byte).
constexpr size_t kMostPerByte = 6;

char* PutUnit(char* out, unsigned unit) {
    out[0] = '\\';
    out[1] = 'u';
    out[2] = kHex[(unit >> 12) & 0xF];
    out[3] = kHex[(unit >> 8) & 0xF];
    out[4] = kHex[(unit >> 4) & 0xF];
    out[5] = kHex[unit & 0xF];
    return out + 6;
}

} // namespace

void SaveJsonWriter::Grow(size_t count) {
    // The room reserved first, then twice the length, so that a long text is moved seldom.
    out_.resize(std::max({out_.capacity(), out_.size() * 2, size_ + count + 256}));
}

void SaveJsonWriter::Put(std::string_view piece) {
    std::memcpy(Room(piece.size()), piece.data(), piece.size());
    size_ += piece.size();
}

void SaveJsonWriter::AppendQuoted(std::string& out, std::string_view utf8) {
    SaveJsonWriter w(std::move(out));
    w.Quoted(utf8);
    out = w.Take();
}

void SaveJsonWriter::Quoted(std::string_view utf8) {
    char* const begin = Room(utf8.size() * kMostPerByte + 2);
    char* out = begin;
    *out++ = '"';
    const auto* const s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        // Eight bytes at a time go in whole, those written as themselves kept.
        while (n - i >= JsonPlainBytes::kWord && s[i] < 0x80 && kAsciiEscape[s[i]] == 0) {
            const size_t plain = JsonPlainBytes::PlainPrefix(utf8.data() + i);
            std::memcpy(out, utf8.data() + i, JsonPlainBytes::kWord);
            out += plain;
            i += plain;
            if (plain < JsonPlainBytes::kWord) break;
        }
        if (i == n) break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            const char escape = kAsciiEscape[c];
            if (escape == 0) {
                *out++ = static_cast<char>(c);
            } else if (escape == 'u') {
                out = PutUnit(out, c);
            } else {
                *out++ = '\\';
                *out++ = escape;
            }
            ++i;
            continue;
        }
        // A three-byte sequence whose lead byte allows no overlong form and no surrogate (most
        // of the game's texts: Chinese), decoded here; any other through the decoder.
        if (c >= 0xE1 && c != 0xED && c <= 0xEF && n - i >= 3 && (s[i + 1] & 0xC0) == 0x80 &&
            (s[i + 2] & 0xC0) == 0x80) {
            out = PutUnit(out, ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu));
            i += 3;
            continue;
        }
        char32_t cp = 0xFFFD;
        const size_t length = engine::Utf8::DecodeOne(utf8, i, cp);
        if (length == 0) {
            // Malformed: one byte consumed, written as U+FFFD.
            out = PutUnit(out, 0xFFFD);
            ++i;
        } else if (cp >= 0x10000) {
            const unsigned v = static_cast<unsigned>(cp) - 0x10000;
            out = PutUnit(out, 0xD800 + (v >> 10));
            out = PutUnit(out, 0xDC00 + (v & 0x3FF));
            i += length;
        } else {
            out = PutUnit(out, static_cast<unsigned>(cp));
            i += length;
        }
    }
    *out++ = '"';
    size_ += static_cast<size_t>(out - begin);
}

void SaveJsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ > 0) {
        if (nonEmpty_) Put(',');
        nonEmpty_ = true;
    }
}

void SaveJsonWriter::Open(char bracket) {
    BeforeValue();
    Put(bracket);
    ++depth_;
    nonEmpty_ = false;
}

void SaveJsonWriter::Close(char bracket) {
    Put(bracket);
    // The array or object that holds this one has it as an element already.
    --depth_;
    nonEmpty_ = depth_ > 0;
}

void SaveJsonWriter::BeginObject() { Open('{'); }

void SaveJsonWriter::EndObject() {
    assert(depth_ > 0 && !afterKey_);
    Close('}');
}

void SaveJsonWriter::BeginArray() { Open('['); }

void SaveJsonWriter::EndArray() {
    assert(depth_ > 0);
    Close(']');
}

SaveJsonWriter::PreparedKey::PreparedKey(std::string_view name) {
    AppendQuoted(text_, name);
    text_ += ':';
}

void SaveJsonWriter::BeforeKey() {
    assert(depth_ > 0 && !afterKey_);
    if (nonEmpty_) Put(',');
    nonEmpty_ = true;
    afterKey_ = true;
}

void SaveJsonWriter::Key(std::string_view name) {
    BeforeKey();
    Quoted(name);
    Put(':');
}

void SaveJsonWriter::Key(const PreparedKey& key) {
    BeforeKey();
    Put(key.text_);
}

void SaveJsonWriter::Int(int64_t value) {
    BeforeValue();
    constexpr size_t kMostDigits = 20; // and the sign
    char* const begin = Room(kMostDigits);
    size_ += static_cast<size_t>(std::to_chars(begin, begin + kMostDigits, value).ptr - begin);
}

void SaveJsonWriter::Bool(bool value) {
    BeforeValue();
    Put(value ? "true" : "false");
}

void SaveJsonWriter::Null() {
    BeforeValue();
    Put("null");
}

void SaveJsonWriter::String(std::string_view utf8) {
    BeforeValue();
    Quoted(utf8);
}
