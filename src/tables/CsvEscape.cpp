/*
 * Turns a cell with backslash escapes into plain UTF-8 text. Decode jumps from one backslash to
 * the next, copies the bytes between them unchanged, and lets the byte after the backslash choose
 * how many more bytes belong to the escape. An escaped character outside ASCII is first decoded
 * from UTF-8 and then looked up by IsWordChar in a sorted range table, because only non-word
 * characters may stand for themselves. No state is kept between calls, and the first bad escape
 * ends the decoding.
 */
#include "tables/CsvEscape.h"

#include "engine/base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Both ends are inclusive. The binary search in IsWordChar needs the ranges sorted and free of
// overlaps.
struct Range {
    char32_t first;
    char32_t last;
};

// Code points above U+007F that are not word characters, sorted. Letters that sit in
// symbol blocks (the letterlike symbols, the superscript letters) are carved out so that
// they count as letters, as do connector punctuation such as U+203F and the zero-width
// joiners.
constexpr Range kNonWord[] = {
    {0x0080, 0x00A9}, {0x00AB, 0x00B4},   {0x00B6, 0x00B9},   {0x00BB, 0x00BF},    {0x00D7, 0x00D7}, {0x00F7, 0x00F7},
    {0x02C2, 0x02C5}, {0x02D2, 0x02DF},   {0x02E5, 0x02EB},   {0x02ED, 0x02ED},    {0x02EF, 0x02FF}, {0x037E, 0x037E},
    {0x0387, 0x0387}, {0x2000, 0x200B},   {0x200E, 0x203E},   {0x2041, 0x2053},    {0x2055, 0x2070}, {0x2072, 0x207E},
    {0x2080, 0x208F}, {0x209D, 0x20CF},   {0x20F1, 0x2101},   {0x2103, 0x2106},    {0x2108, 0x2109}, {0x2114, 0x2114},
    {0x2116, 0x2118}, {0x211E, 0x2123},   {0x2125, 0x2125},   {0x2127, 0x2127},    {0x2129, 0x2129}, {0x212E, 0x212E},
    {0x213A, 0x213B}, {0x2140, 0x2144},   {0x214A, 0x214D},   {0x214F, 0x2182},    {0x2185, 0x2BFF}, {0x2E00, 0x2FFF},
    {0x3000, 0x3004}, {0x3007, 0x3029},   {0x3030, 0x3030},   {0x3036, 0x303A},    {0x303D, 0x303F}, {0x309B, 0x309C},
    {0x30A0, 0x30A0}, {0x30FB, 0x30FB},   {0x3190, 0x319F},   {0x31C0, 0x31EF},    {0x3200, 0x33FF}, {0x4DC0, 0x4DFF},
    {0xA490, 0xA4CF}, {0xD800, 0xF8FF},   {0xFD3E, 0xFD3F},   {0xFE10, 0xFE19},    {0xFE30, 0xFE32}, {0xFE35, 0xFE4C},
    {0xFE50, 0xFE6F}, {0xFF01, 0xFF0F},   {0xFF1A, 0xFF20},   {0xFF3B, 0xFF3E},    {0xFF40, 0xFF40}, {0xFF5B, 0xFF65},
    {0xFFE0, 0xFFFF}, {0x1D000, 0x1D24F}, {0x1F000, 0x1FBFF}, {0xF0000, 0x10FFFF},
};

bool IsAsciiWord(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly `count` hex digits at `pos`; -1 when there are fewer.
long ReadHex(std::string_view s, size_t pos, int count) {
    // The subtraction is unsigned, so pos must not exceed the size; a larger pos would wrap around
    // and pass this check.
    if (s.size() - pos < static_cast<size_t>(count)) return -1;
    long value = 0;
    for (int k = 0; k < count; ++k) {
        int digit = HexValue(s[pos + k]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

bool CsvEscape::IsWordChar(char32_t c) {
    // The range table starts at U+0080, so ASCII has to be settled here.
    if (c < 0x80) return IsAsciiWord(static_cast<unsigned char>(c));
    // The first range that ends at or after c; c is a non-word character when it starts
    // at or before c.
    const Range* it = std::lower_bound(std::begin(kNonWord), std::end(kNonWord), c,
                                       [](const Range& r, char32_t v) { return r.last < v; });
    // For U+00AA the search stops at the range 00AB to 00B4, which starts after it, so it is a
    // word character. U+00D7 lies inside its own range and is not.
    return it == std::end(kNonWord) || it->first > c;
}

bool CsvEscape::Decode(std::string_view cell, std::string& out) {
    // The output is emptied before the cell is read, so the cell must not be a view into the same
    // string.
    out.clear();
    const size_t n = cell.size();
    size_t i = 0;
    while (i < n) {
        const void* found = std::memchr(cell.data() + i, '\\', n - i);
        if (found == nullptr) {
            out.append(cell.data() + i, n - i);
            break;
        }
        const size_t slash = static_cast<size_t>(static_cast<const char*>(found) - cell.data());
        out.append(cell.data() + i, slash - i);
        if (slash + 1 == n) break; // a lone backslash at the very end is dropped
        const auto c = static_cast<unsigned char>(cell[slash + 1]);
        // From here i is the first byte after the escape letter and is at most n, which the
        // ReadHex calls below rely on. Escapes that take more bytes move it further.
        i = slash + 2;
        switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'e': out += '\x1B'; break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
            char32_t value = c - '0';
            // At most two more digits are taken, so in \1012 the escape is \101, giving A, and the
            // 2 stays ordinary text.
            for (int more = 0; more < 2 && i < n && cell[i] >= '0' && cell[i] <= '7'; ++more) {
                value = value * 8 + static_cast<char32_t>(cell[i] - '0');
                ++i;
            }
            // Three digits can reach 511: \777 is cut to 255 and written as U+00FF, which takes
            // two bytes in UTF-8.
            engine::Utf8::Append(out, value & 0xFF);
            break;
        }
        case 'x': {
            const long value = ReadHex(cell, i, 2);
            if (value < 0) return false;
            engine::Utf8::Append(out, static_cast<char32_t>(value));
            i += 2;
            break;
        }
        case 'u': {
            long value = ReadHex(cell, i, 4);
            if (value < 0) return false;
            i += 4;
            // Tested before the high half, since a low half is valid only when the branch below
            // consumes it as part of a pair.
            if (value >= 0xDC00 && value <= 0xDFFF) return false; // low half alone
            if (value >= 0xD800 && value <= 0xDBFF) {
                // A high half must be followed at once by an escaped low half.
                if (n - i < 6 || cell[i] != '\\' || cell[i + 1] != 'u') return false;
                const long low = ReadHex(cell, i + 2, 4);
                // This also catches the -1 that ReadHex returns for bad digits.
                if (low < 0xDC00 || low > 0xDFFF) return false;
                value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            engine::Utf8::Append(out, static_cast<char32_t>(value));
            break;
        }
        case 'c': {
            if (i >= n) return false;
            auto letter = static_cast<unsigned char>(cell[i]);
            // Lower-case letters lie 32 above their upper-case forms, so \ca and \cA both give
            // U+0001.
            if (letter >= 'a' && letter <= 'z') letter = static_cast<unsigned char>(letter - 32);
            if (letter < 0x40 || letter > 0x5F) return false;
            out += static_cast<char>(letter - 64);
            ++i;
            break;
        }
        default: {
            if (c < 0x80) {
                // Letters with a meaning were handled by the cases above, so a word character that
                // arrives here, such as the q of \q or the 8 of \8, is an unknown escape.
                if (IsAsciiWord(c)) return false;
                out += static_cast<char>(c);
                break;
            }
            char32_t code = 0;
            // Decoding starts at the byte after the backslash, because i already points past the
            // lead byte of the character.
            const size_t length = engine::Utf8::DecodeOne(cell, slash + 1, code);
            if (length == 0) {
                // Not UTF-8: the byte stands for itself, as bytes outside escapes do.
                out += static_cast<char>(c);
                break;
            }
            if (IsWordChar(code)) return false;
            out.append(cell.data() + slash + 1, length);
            // Skips the whole character; i would otherwise stay on its second byte, and the rest
            // would be copied twice.
            i = slash + 1 + length;
            break;
        }
        }
    }
    return true;
}
