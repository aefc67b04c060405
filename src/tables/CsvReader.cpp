#include "tables/CsvReader.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Flags (in its high bit) each byte of `word` that is a carriage return or a double quote;
// exact for the lowest such byte.
uint64_t RemovedBytes(uint64_t word) {
    const uint64_t cr = word ^ (kOnes * '\r');
    const uint64_t quote = word ^ (kOnes * '"');
    return (((cr - kOnes) & ~cr) | ((quote - kOnes) & ~quote)) & kHighs;
}

} // namespace

std::string CsvReader::Clean(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    const char* const s = raw.data();
    const size_t n = raw.size();
    size_t run = 0; // start of the bytes not yet copied
    size_t i = 0;
    // Both bytes are rare (a carriage return per line at most), so the text is searched
    // eight bytes at a time and copied in runs between them. The lowest byte flagged by the
    // zero-byte test of a word is its first match, as borrows only run towards higher bytes.
    static_assert(std::endian::native == std::endian::little);
    while (i + 8 <= n) {
        uint64_t word;
        std::memcpy(&word, s + i, 8);
        const uint64_t found = RemovedBytes(word);
        if (found == 0) {
            i += 8;
            continue;
        }
        const size_t at = i + (static_cast<size_t>(std::countr_zero(found)) >> 3);
        out.append(s + run, at - run);
        run = i = at + 1;
    }
    for (; i < n; ++i) {
        if (s[i] == '\r' || s[i] == '"') {
            out.append(s + run, i - run);
            run = i + 1;
        }
    }
    out.append(s + run, n - run);
    return out;
}

CsvReader::CsvReader(std::string_view text) : text_(text) {}

bool CsvReader::Next(std::string_view& line, int& lineNumber) {
    if (!started_) {
        started_ = true;
        for (int k = 0; k < kHeaderLines; ++k) {
            const size_t lf = text_.find('\n', pos_);
            if (lf == std::string_view::npos) {
                pos_ = text_.size();
                return false;
            }
            pos_ = lf + 1;
        }
        lineNumber_ = kHeaderLines;
    }
    if (pos_ >= text_.size()) return false;
    const size_t lf = text_.find('\n', pos_);
    if (lf == std::string_view::npos) return false; // the unterminated remainder
    line = text_.substr(pos_, lf - pos_);
    lineNumber = ++lineNumber_;
    pos_ = lf + 1;
    return true;
}
