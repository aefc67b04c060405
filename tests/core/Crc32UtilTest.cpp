/*
 * Checks that a stream is turned into the eight hex digits of its CRC-32, whatever its length or
 * starting place, and that bytes are written as hex in order. The hash behind it is shared between
 * calls, so tests follow one stream with another to see that nothing is carried over.
 */
#include "core/update/Crc32Util.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Crc32UtilTest, HexOfStreamsIsTheStandardCrcInEightLowerCaseDigits) {
    struct Case {
        std::string bytes;
        std::string hex;
    };
    // Expected values from zlib's crc32. "k25" has a CRC with two leading zero bytes.
    const std::vector<Case> cases = {
        {"", "00000000"},
        {"123456789", "cbf43926"},
        {"The quick brown fox jumps over the lazy dog", "414fa339"},
        {"k25", "00006d81"},
    };
    for (const Case& c : cases) {
        std::istringstream stream(c.bytes);
        EXPECT_EQ(Crc32Util::GetCrc32Hex(stream), c.hex) << "bytes \"" << c.bytes << "\"";
    }
}

TEST(Crc32UtilTest, StreamIsHashedFromItsPlaceToItsEndAcrossReadChunks) {
    std::istringstream tail("abc456789");
    // Skips "abc", which must not be part of the hash.
    tail.seekg(3);
    EXPECT_EQ(Crc32Util::GetCrc32Hex(tail), "fb16b375"); // crc32("456789")

    std::string big(200000, '\0');
    // The pattern repeats every 251 bytes, which does not fit evenly into a power-of-two buffer,
    // so chunks that were swapped or read twice would change the result.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
    std::istringstream stream(big);
    EXPECT_EQ(Crc32Util::GetCrc32Hex(stream), "a745c145");
    // The shared hash starts afresh for the next stream.
    std::istringstream again("123456789");
    EXPECT_EQ(Crc32Util::GetCrc32Hex(again), "cbf43926");
}

TEST(Crc32UtilTest, FailedStreamIsAnErrorNotTheHashOfItsFirstBytes) {
    std::istringstream broken("123456789");
    broken.setstate(std::ios::badbit);
    EXPECT_THROW(Crc32Util::GetCrc32Hex(broken), std::runtime_error);
    // The failure must not leave the shared hash half fed for the next caller.
    std::istringstream fine("123456789");
    EXPECT_EQ(Crc32Util::GetCrc32Hex(fine), "cbf43926");
}

TEST(Crc32UtilTest, ToHexGivesTwoLowerCaseDigitsPerByteInOrder) {
    // 0x00 and 0x0F need their leading zeros: together they give "000f".
    const std::vector<uint8_t> bytes = {0x00, 0x0F, 0xA0, 0xFF, 0x7B};
    EXPECT_EQ(Crc32Util::ToHex(bytes), "000fa0ff7b");
    EXPECT_EQ(Crc32Util::ToHex({}), "");
}

} // namespace
