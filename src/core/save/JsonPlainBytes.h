#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight bytes of a JSON string at a time: whether all of them are printable ASCII (0x20..0x7E)
// other than the quote and the backslash, the bytes that the save file holds as themselves, so
// that the reader and the writer can pass over such runs a word at a time. Each test says
// exactly whether any byte of the word is of its kind (the classic tests on bytes in a word).
class JsonPlainBytes {
public:
    static constexpr size_t kWord = 8;

    static bool AllPlain(const char* bytes) {
        uint64_t x;
        std::memcpy(&x, bytes, kWord);
        const uint64_t below = (x - kOnes * 0x20) & ~x & kHigh; // a control character
        const uint64_t above = ((x + kOnes * (0x7F - 0x7E)) | x) & kHigh; // DEL or not ASCII
        return (below | above | HasZeroByte(x ^ (kOnes * '"')) | HasZeroByte(x ^ (kOnes * '\\'))) == 0;
    }

private:
    static constexpr uint64_t kOnes = 0x0101010101010101;
    static constexpr uint64_t kHigh = 0x8080808080808080;

    static uint64_t HasZeroByte(uint64_t x) { return (x - kOnes) & ~x & kHigh; }
};
