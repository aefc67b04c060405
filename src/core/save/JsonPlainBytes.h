#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight bytes of a JSON string at a time: how many of them, from the first, are printable ASCII
// (0x20..0x7E) other than the quote and the backslash, the bytes that the save file holds as
// themselves, so that the reader and the writer can pass over such runs a word at a time.
//
// The word's bytes that are not plain are marked by the classic tests on the bytes of a word
// (a byte below 0x20, above 0x7E, equal to '"' or to '\\'). A test may also mark a byte above
// one that it marks rightly, never one below: the lowest mark is the first byte that is not
// plain.
class JsonPlainBytes {
public:
    static constexpr size_t kWord = 8;

    static size_t PlainPrefix(const char* bytes) {
        uint64_t x;
        std::memcpy(&x, bytes, kWord);
        const uint64_t below = (x - kOnes * 0x20) & ~x & kHigh; // a control character
        const uint64_t above = ((x + kOnes * (0x7F - 0x7E)) | x) & kHigh; // DEL or not ASCII
        const uint64_t marks = below | above | ZeroBytes(x ^ (kOnes * '"')) | ZeroBytes(x ^ (kOnes * '\\'));
        if (marks == 0) return kWord;
        if constexpr (std::endian::native == std::endian::little) {
            return static_cast<size_t>(std::countr_zero(marks)) / 8;
        } else {
            return 0; // the byte-wise loop of the caller finds the first one
        }
    }

private:
    static constexpr uint64_t kOnes = 0x0101010101010101;
    static constexpr uint64_t kHigh = 0x8080808080808080;

    static uint64_t ZeroBytes(uint64_t x) { return (x - kOnes) & ~x & kHigh; }
};
