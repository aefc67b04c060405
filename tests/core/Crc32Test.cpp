/*
 * Checks the CRC-32 hash against published values through its several ways in: the static Compute,
 * the one-shot ComputeHash on bytes, ranges and streams, and the block calls that end with
 * TransformFinalBlock. One hash object is reused within most tests, so a running value that leaked
 * from one hash into the next would show up. Digests are compared as four bytes, most significant
 * first.
 */
#include "core/update/Crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The span borrows the string's memory. Passing a temporary is fine within one call, but the
// result must not be kept longer than the string.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Builds the expected digest without the class under test: 0xCBF43926 becomes CB, F4, 39, 26.
std::vector<uint8_t> BigEndian(uint32_t v) {
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v)};
}

struct Vector {
    std::string input;
    uint32_t crc;
};

// Check values of the CRC-32 of zip and PNG.
const std::vector<Vector> kVectors = {
    {"", 0x00000000u},
    {"123456789", 0xCBF43926u},
    {"a", 0xE8B7BE43u},
    {"abc", 0x352441C2u},
    {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
};

TEST(Crc32Test, KnownVectorsGiveTheStandardCrcAsValueAndAsDigestMostSignificantFirst) {
    Crc32 crc;
    for (const Vector& v : kVectors) {
        SCOPED_TRACE("input \"" + v.input + "\"");
        EXPECT_EQ(Crc32::Compute(Crc32::DefaultPolynomial, Crc32::DefaultSeed, Bytes(v.input)), v.crc);
        std::vector<uint8_t> digest = crc.ComputeHash(Bytes(v.input));
        EXPECT_EQ(digest, BigEndian(v.crc));
        // The digest stays readable after the hash has finished.
        EXPECT_EQ(crc.Hash(), digest);
    }
    // The size is in bits, for a digest of four bytes.
    EXPECT_EQ(crc.HashSize(), 32);
}

TEST(Crc32Test, IncrementalBlocksAtEverySplitEqualOneShot) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    Crc32 crc;
    const std::vector<uint8_t> whole = crc.ComputeHash(Bytes(text));
    for (size_t a = 0; a <= text.size(); ++a) {
        // The text has 43 bytes and is cut into [0,a), [a,b) and [b,43). As b starts at a, empty
        // middle blocks are covered too, and a = 0 gives an empty first one. There is no
        // Initialize between rounds, so this also relies on the final block starting the hash
        // afresh.
        for (size_t b = a; b <= text.size(); b += 7) {
            SCOPED_TRACE("split at " + std::to_string(a) + " and " + std::to_string(b));
            crc.TransformBlock(Bytes(text.substr(0, a)));
            crc.TransformBlock(Bytes(text.substr(a, b - a)));
            EXPECT_EQ(crc.TransformFinalBlock(Bytes(text.substr(b))), whole);
        }
    }
}

TEST(Crc32Test, EachFinishStartsTheNextHashAfresh) {
    Crc32 crc;
    crc.TransformBlock(Bytes("1234"));
    EXPECT_EQ(crc.TransformFinalBlock(Bytes("56789")), BigEndian(0xCBF43926u));
    // Without a new start the second hash would continue from the first.
    crc.TransformBlock(Bytes("123456789"));
    EXPECT_EQ(crc.TransformFinalBlock({}), BigEndian(0xCBF43926u));
    // A one-shot hash ignores blocks fed before it.
    crc.TransformBlock(Bytes("junk"));
    EXPECT_EQ(crc.ComputeHash(Bytes("123456789")), BigEndian(0xCBF43926u));
    // And so does Initialize for incremental use.
    crc.TransformBlock(Bytes("junk"));
    crc.Initialize();
    EXPECT_EQ(crc.TransformFinalBlock(Bytes("123456789")), BigEndian(0xCBF43926u));
}

TEST(Crc32Test, RangesAndStreamsHashOnlyTheirBytes) {
    const std::string text = "xx123456789yy";
    Crc32 crc;
    // Offset 2 and length 9 pick "123456789" out of the 13 bytes.
    EXPECT_EQ(crc.ComputeHash(Bytes(text), 2, 9), BigEndian(0xCBF43926u));
    auto table = Crc32::InitializeTable(Crc32::DefaultPolynomial);
    // CalculateHash returns the running value without the closing inversion, so the test applies ~
    // itself; Compute has it built in.
    EXPECT_EQ(~Crc32::CalculateHash(*table, Crc32::DefaultSeed, Bytes(text), 2, 9), 0xCBF43926u);
    // 5 + 9 = 14 runs one byte past the end.
    EXPECT_THROW(crc.ComputeHash(Bytes(text), 5, 9), std::out_of_range);
    // An offset beyond the end is refused even for a length of zero.
    EXPECT_THROW(Crc32::CalculateHash(*table, Crc32::DefaultSeed, Bytes(text), 14, 0), std::out_of_range);
    // 1 + SIZE_MAX wraps round to 0, so a range check that simply added the two would let this
    // through.
    EXPECT_THROW(Crc32::CalculateHash(*table, Crc32::DefaultSeed, Bytes(text), 1, SIZE_MAX), std::out_of_range);

    std::istringstream stream("123456789");
    EXPECT_EQ(crc.ComputeHash(stream), BigEndian(0xCBF43926u));
    std::istringstream broken("123");
    broken.setstate(std::ios::failbit);
    EXPECT_THROW(crc.ComputeHash(broken), std::runtime_error);
}

TEST(Crc32Test, TableOfTheStandardPolynomialIsBuiltOnceAndOthersHaveTheirOwn) {
    auto standard = Crc32::InitializeTable(Crc32::DefaultPolynomial);
    // This compares the handles and not the contents: both calls must give the same table.
    EXPECT_EQ(standard, Crc32::InitializeTable(0xEDB88320u));
    EXPECT_EQ((*standard)[0], 0x00000000u);
    EXPECT_EQ((*standard)[1], 0x77073096u);
    // Entry 128 is the polynomial itself: seven shifts bring its single bit down to 1, and the
    // eighth shifts that out and applies the polynomial to 0.
    EXPECT_EQ((*standard)[128], 0xEDB88320u);
    EXPECT_EQ((*standard)[255], 0x2D02EF8Du);

    // CRC-32C (Castagnoli) shares the shape with another polynomial; its check value is E3069283.
    auto castagnoli = Crc32::InitializeTable(0x82F63B78u);
    EXPECT_NE(castagnoli, standard);
    EXPECT_EQ(Crc32::Compute(0x82F63B78u, 0xFFFFFFFFu, Bytes("123456789")), 0xE3069283u);
    Crc32 crc32c(0x82F63B78u, 0xFFFFFFFFu);
    EXPECT_EQ(crc32c.ComputeHash(Bytes("123456789")), BigEndian(0xE3069283u));
}

TEST(Crc32Test, SeedIsWhereTheRunningValueStarts) {
    // With the running value of "1234" as the seed, hashing "56789" finishes "123456789".
    auto table = Crc32::InitializeTable(Crc32::DefaultPolynomial);
    // The raw running value can serve as a seed directly. A finished CRC could not, since it has
    // been inverted.
    uint32_t after1234 = Crc32::CalculateHash(*table, Crc32::DefaultSeed, Bytes("1234"), 0, 4);
    EXPECT_EQ(Crc32::Compute(Crc32::DefaultPolynomial, after1234, Bytes("56789")), 0xCBF43926u);
    Crc32 continued(Crc32::DefaultPolynomial, after1234);
    EXPECT_EQ(continued.ComputeHash(Bytes("56789")), BigEndian(0xCBF43926u));
    // Seed 0 is another hash: that of the bytes with no start value.
    EXPECT_NE(Crc32::Compute(Crc32::DefaultPolynomial, 0u, Bytes("123456789")), 0xCBF43926u);
}

TEST(Crc32Test, BigEndianBytesPutTheMostSignificantByteFirst) {
    EXPECT_EQ(Crc32::UInt32ToBigEndianBytes(0x01020304u), (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(Crc32::UInt32ToBigEndianBytes(0xCBF43926u), (std::array<uint8_t, 4>{0xCB, 0xF4, 0x39, 0x26}));
}

} // namespace
