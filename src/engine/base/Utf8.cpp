/*
 * Converts between UTF-8 bytes and code points. All reading rests on DecodeOne, which refuses
 * malformed input by returning 0; the loops over whole texts turn that 0 into a step of one byte,
 * so they always reach the end. Writing rests on Append, which Encode calls for each code point.
 */
#include "engine/base/Utf8.h"

namespace engine {

// The caller must pass i below text.size(), as the first byte is read unchecked. On failure out is
// left untouched.
size_t Utf8::DecodeOne(std::string_view text, size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    size_t length;
    char32_t cp;
    if (b0 < 0x80) {
        out = b0;
        // Lead bytes 0xC0 and 0xC1 are refused, since they could only begin overlong forms of
        // values below 0x80.
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() - i < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0 (overlong), ED A0 80 gives
    // 0xD800 (a surrogate) and F4 90 80 80 gives 0x110000.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    out = cp;
    return length;
}

size_t Utf8::SequenceLength(std::string_view text, size_t i) {
    char32_t cp;
    const size_t length = DecodeOne(text, i, cp);
    return length == 0 ? 1 : length;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Enough for any input, as each code point uses up at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0xFFFD;
        const size_t length = DecodeOne(text, i, cp);
        out.push_back(length == 0 ? char32_t{0xFFFD} : cp);
        i += length == 0 ? 1 : length;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

size_t Utf8::CodepointCount(std::string_view text) {
    size_t n = 0;
    // Steps as Decode does, so an invalid byte counts as one and the result equals the length of
    // Decode's string.
    for (size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++n;
    return n;
}

std::vector<std::string> Utf8::Split(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        // The bytes are copied as they are: an invalid byte becomes a string of its own, not
        // U+FFFD.
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace engine
