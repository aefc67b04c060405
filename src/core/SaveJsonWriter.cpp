/*
 * Builds JSON text by appending to out_ as the caller opens containers and adds keys and values.
 * nonEmpty_ has one entry for each open container, telling whether it already has a member;
 * BeforeValue and Key use it to place commas, and afterKey_ keeps a comma from coming between a
 * key and its value. Strings and keys pass through AppendQuoted, which emits only ASCII. Calls
 * must nest properly: the asserts check this only in debug builds, and only in part.
 */
#include "core/SaveJsonWriter.h"

#include <cassert>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnit(std::string& out, unsigned unit) {
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// Decodes the UTF-8 sequence at s[i]; on malformed input consumes one byte and gives U+FFFD.
unsigned NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Checks the bound first, so a sequence cut off at the end is malformed and nothing past the
    // end is read.
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    auto bits = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(s[k]) & 0x3F); };
    if (c < 0x80) {
        ++i;
        return c;
    }
    if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
        unsigned cp = ((c & 0x1Fu) << 6) | bits(i + 1);
        i += 2;
        return cp;
    }
    if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
        unsigned cp = ((c & 0x0Fu) << 12) | (bits(i + 1) << 6) | bits(i + 2);
        // Rejects overlong forms and surrogates: E0 80 80 decodes to 0, falls through, and its
        // three bytes each give U+FFFD.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            i += 3;
            return cp;
        }
    }
    if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        unsigned cp = ((c & 0x07u) << 18) | (bits(i + 1) << 12) | (bits(i + 2) << 6) | bits(i + 3);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    ++i;
    return 0xFFFD;
}

} // namespace

void SaveJsonWriter::AppendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    for (size_t i = 0; i < utf8.size();) {
        unsigned cp = NextCodePoint(utf8, i);
        switch (cp) {
        case '\b': out += "\\b"; continue;
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\f': out += "\\f"; continue;
        case '\r': out += "\\r"; continue;
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        default: break;
        }
        if (cp >= 0x20 && cp <= 0x7E) {
            out += static_cast<char>(cp);
        } else if (cp >= 0x10000) {
            // Outside the 16-bit range JSON needs a surrogate pair: for U+1F600 v is 0xF600,
            // giving D83D and DE00.
            unsigned v = cp - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    out += '"';
}

// For [1,2], BeginArray pushes false, the 1 sees false and sets it to true, and the 2 sees true
// and writes the comma first. The outermost value finds the stack empty and gets none.
void SaveJsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!nonEmpty_.empty()) {
        if (nonEmpty_.back()) out_ += ',';
        nonEmpty_.back() = true;
    }
}

void SaveJsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    nonEmpty_.push_back(false);
}

void SaveJsonWriter::EndObject() {
    assert(!nonEmpty_.empty() && !afterKey_);
    nonEmpty_.pop_back();
    out_ += '}';
}

void SaveJsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    nonEmpty_.push_back(false);
}

void SaveJsonWriter::EndArray() {
    assert(!nonEmpty_.empty());
    nonEmpty_.pop_back();
    out_ += ']';
}

// Writes the comma itself, since BeforeValue skips it for the value that follows.
void SaveJsonWriter::Key(std::string_view name) {
    assert(!nonEmpty_.empty() && !afterKey_);
    if (nonEmpty_.back()) out_ += ',';
    nonEmpty_.back() = true;
    AppendQuoted(out_, name);
    out_ += ':';
    afterKey_ = true;
}

void SaveJsonWriter::Int(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void SaveJsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void SaveJsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void SaveJsonWriter::String(std::string_view utf8) {
    BeforeValue();
    AppendQuoted(out_, utf8);
}
