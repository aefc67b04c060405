#include "tables/CsvLine.h"

#include <cassert>
#include <charconv>
#include <cstring>

#include "tables/CsvEscape.h"
#include "tables/TableParseError.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    size_t first = 0;
    while (first < s.size() && IsSpace(s[first])) ++first;
    size_t last = s.size();
    while (last > first && IsSpace(s[last - 1])) --last;
    return s.substr(first, last - first);
}

bool EqualsIgnoringCase(std::string_view s, std::string_view lowerWord) {
    if (s.size() != lowerWord.size()) return false;
    for (size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[k]) return false;
    }
    return true;
}

}  // namespace

CsvLine::CsvLine(std::string_view address, int lineNumber, std::string_view text, int columns)
    : address_(address), lineNumber_(lineNumber), columns_(columns) {
    assert(columns > 0 && columns <= kMaxColumns);
    if (text.empty()) throw TableParseError(address_, lineNumber_, "empty line among the data");
    const char* p = text.data();
    const char* const end = p + text.size();
    int count = 0;
    while (count < columns_) {
        const void* comma = std::memchr(p, ',', static_cast<size_t>(end - p));
        if (comma == nullptr) {
            cells_[count++] = std::string_view(p, static_cast<size_t>(end - p));
            break;
        }
        const char* c = static_cast<const char*>(comma);
        cells_[count++] = std::string_view(p, static_cast<size_t>(c - p));
        p = c + 1;
    }
    if (count < columns_) {
        throw TableParseError(address_, lineNumber_,
                              "line has " + std::to_string(count) + " cells, " + std::to_string(columns_) +
                                  " expected");
    }
}

std::string_view CsvLine::Take() {
    assert(next_ < columns_ && "a row reads more fields than its table has columns");
    return cells_[next_++];
}

void CsvLine::Fail(std::string_view what) const {
    throw TableParseError(address_, lineNumber_, next_, cells_[next_ - 1], what);
}

void CsvLine::Next(int32_t& field) {
    const std::string_view cell = Take();
    std::string_view digits = Trim(cell);
    // from_chars takes a minus but no plus; a plus must be followed by a digit.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') Fail("is not an integer");
    }
    if (digits.empty()) Fail("is not an integer");
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) Fail("is out of the 32-bit range");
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

void CsvLine::Next(std::string& field) {
    const std::string_view cell = Take();
    if (cell.find('\\') == std::string_view::npos) {
        field.assign(cell.data(), cell.size());
        return;
    }
    if (!CsvEscape::Decode(cell, field)) Fail("bad escape");
}
