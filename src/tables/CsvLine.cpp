/*
 * Splits one table line into cells and converts them to typed fields. The constructor records
 * where each cell starts and ends without copying, and sets a bit for each cell that holds a
 * backslash. The Next overloads then take the cells in order through a shared cursor: text
 * consults that bit to decide whether CsvEscape is needed, and integers come to ReadInteger only
 * when the quick path in the header declines them. Faults go out as TableParseError, so a row
 * whose reading throws may be partly filled.
 */
#include "tables/CsvLine.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tables/CsvEscape.h"
#include "tables/TableParseError.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    size_t first = 0;
    while (first < s.size() && IsSpace(s[first])) ++first;
    // The lower bound is first, so a cell of nothing but white space becomes an empty view.
    size_t last = s.size();
    while (last > first && IsSpace(s[last - 1])) --last;
    return s.substr(first, last - first);
}

// Only s is folded, so lowerWord must already be in lower case.
bool EqualsIgnoringCase(std::string_view s, std::string_view lowerWord) {
    if (s.size() != lowerWord.size()) return false;
    for (size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[k]) return false;
    }
    return true;
}

// Which of the 16 bytes at `p` are commas and which are backslashes, one bit per byte.
struct Specials {
    uint32_t commas;
    uint32_t backslashes;
};

Specials Scan16(const char* p) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // The comparison turns matching bytes into 0xFF and movemask gathers their top bits, so bit k
    // stands for byte p[k], just as in the plain loop below.
    return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')))),
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))))};
#else
    Specials s{0, 0};
    for (int k = 0; k < 16; ++k) {
        s.commas |= static_cast<uint32_t>(p[k] == ',') << k;
        s.backslashes |= static_cast<uint32_t>(p[k] == '\\') << k;
    }
    return s;
#endif
}

} // namespace

CsvLine::CsvLine(std::string_view address, int lineNumber, std::string_view text, int columns)
    : address_(address), lineNumber_(lineNumber), columns_(columns) {
    // The upper limit protects both the cell array and the 32-bit mask, which has one bit per
    // cell.
    assert(columns > 0 && columns <= kMaxColumns);
    if (text.empty()) throw TableParseError(address_, lineNumber_, "empty line among the data");
    // One pass over the line finds the commas and notes which cells hold a backslash, so
    // that a text cell without one is copied as it is. The line is looked at 16 bytes at a
    // time; only the commas and backslashes in a block cost work of their own.
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* cellStart = p;
    int count = 0;
    uint32_t escaped = 0;
    bool full = false;
    // Only whole blocks are read here, so the scan never touches bytes past the end of the line;
    // the loop below handles the remainder.
    for (; !full && end - p >= 16; p += 16) {
        const Specials block = Scan16(p);
        // Clearing the lowest set bit each round visits the special bytes from left to right. That
        // order matters because count must already name the cell a backslash lies in.
        for (uint32_t all = block.commas | block.backslashes; all != 0; all &= all - 1) {
            const int at = std::countr_zero(all);
            if ((block.commas >> at) & 1u) {
                cells_[count++] = Cell{cellStart, static_cast<size_t>(p + at - cellStart)};
                // Stopping at the last wanted comma keeps later cells out of the array and their
                // backslashes out of the mask.
                if (count == columns_) {
                    full = true;
                    break;
                }
                cellStart = p + at + 1;
            } else {
                escaped |= 1u << count;
            }
        }
    }
    for (; !full; ++p) {
        // The end of the line closes the last cell as a comma would. After a trailing comma that
        // cell is empty but still counts, so "5," has two cells.
        if (p == end) {
            cells_[count++] = Cell{cellStart, static_cast<size_t>(p - cellStart)};
            break;
        }
        if (*p == ',') {
            cells_[count++] = Cell{cellStart, static_cast<size_t>(p - cellStart)};
            if (count == columns_) break;
            cellStart = p + 1;
        } else if (*p == '\\') {
            escaped |= 1u << count;
        }
    }
    escaped_ = escaped;
    if (count < columns_) {
        throw TableParseError(
            address_, lineNumber_,
            "line has " + std::to_string(count) + " cells, " + std::to_string(columns_) + " expected");
    }
}

void CsvLine::Fail(std::string_view what) const {
    // Take has already moved the cursor on, so the cell at fault is the one before it. Call this
    // only after a cell was taken.
    throw TableParseError(address_, lineNumber_, next_ - 1, cells_[next_ - 1], what);
}

void CsvLine::ReadInteger(std::string_view cell, int32_t& field) const {
    std::string_view digits = Trim(cell);
    // from_chars takes a minus but no plus; a plus must be followed by a digit.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // Without this check "+-5" would pass, because from_chars would accept the remaining "-5".
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') Fail("is not an integer");
    }
    if (digits.empty()) Fail("is not an integer");
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) Fail("is out of the 32-bit range");
    // from_chars stops at the first byte it cannot use, so "12a" is caught only by comparing the
    // end pointer.
    if (error != std::errc() || end != digits.data() + digits.size()) Fail("is not an integer");
    field = value;
}

void CsvLine::Next(bool& field) {
    const std::string_view word = Trim(Take());
    if (EqualsIgnoringCase(word, "true")) {
        field = true;
    } else if (EqualsIgnoringCase(word, "false")) {
        field = false;
    } else {
        Fail("is not a boolean (True or False)");
    }
}

void CsvLine::ReadEscapedText(std::string_view cell, std::string& field) const {
    // Decode writes straight into the field, which therefore holds partial text when this throws.
    if (!CsvEscape::Decode(cell, field)) Fail("bad escape");
}
