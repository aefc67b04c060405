#include "core/save/SaveJsonWriter.h"

#include <cassert>

#include "engine/base/Utf8.h"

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
    char32_t cp = 0xFFFD;
    const size_t length = engine::Utf8::DecodeOne(s, i, cp);
    i += length == 0 ? 1 : length;
    return length == 0 ? 0xFFFD : static_cast<unsigned>(cp);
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
            unsigned v = cp - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    out += '"';
}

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
