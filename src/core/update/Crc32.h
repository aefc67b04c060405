#pragma once

#include "engine/platform/HashAlgorithm.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The standard CRC-32 (the one of zip and PNG) as a hash: reflected polynomial 0xEDB88320,
// start value 0xFFFFFFFF, the final value complemented. The digest is 4 bytes, most
// significant first. Other polynomials and seeds can be given; the table of the standard
// polynomial is built once and shared.
//
//   Crc32 crc;
//   crc.ComputeHash(bytes);                       // {0xCB, 0xF4, 0x39, 0x26} for "123456789"
//   Crc32::Compute(Crc32::DefaultPolynomial, Crc32::DefaultSeed, bytes);   // 0xCBF43926
class Crc32 : public engine::HashAlgorithm {
public:
    using Table = std::array<uint32_t, 256>;
    static constexpr uint32_t DefaultPolynomial = 0xEDB88320u;
    static constexpr uint32_t DefaultSeed = 0xFFFFFFFFu;

    // Both refuse a big-endian machine (std::runtime_error "Not supported on Big Endian processors").
    Crc32();
    Crc32(uint32_t polynomial, uint32_t seed);

    // The running value becomes the seed.
    void Initialize() override;

    // The table of a reflected polynomial: entry i is i shifted right eight times, each time
    // combined with the polynomial when the bit shifted out was 1.
    static std::shared_ptr<const Table> InitializeTable(uint32_t polynomial);
    // The running value after bytes [start, start + size) of `buffer`, from `seed`, not
    // complemented; std::out_of_range when the range does not lie inside `buffer`.
    static uint32_t CalculateHash(const Table& table, uint32_t seed, std::span<const uint8_t> buffer, size_t start,
                                  size_t size);
    // The complemented CRC of all of `buffer`.
    static uint32_t Compute(uint32_t polynomial, uint32_t seed, std::span<const uint8_t> buffer);
    static std::array<uint8_t, 4> UInt32ToBigEndianBytes(uint32_t value);

protected:
    void HashCore(std::span<const uint8_t> block) override;
    std::vector<uint8_t> HashFinal() override;

private:
    std::shared_ptr<const Table> table;
    uint32_t seed;
    uint32_t hash;
};
