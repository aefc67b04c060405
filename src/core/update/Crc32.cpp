/*
 * Computes a CRC a byte at a time through a 256-entry table, either in one call or as a running
 * hash. In the running form the value is carried uncomplemented from block to block, and only the
 * finished result is complemented.
 */
#include "core/update/Crc32.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace {

void RefuseBigEndian() {
    // The digest layout was fixed on little-endian machines; a big-endian one is not supported.
    if constexpr (std::endian::native == std::endian::big) {
        throw std::runtime_error("Not supported on Big Endian processors");
    }
}

} // namespace

Crc32::Crc32() : Crc32(DefaultPolynomial, DefaultSeed) {}

Crc32::Crc32(uint32_t polynomial, uint32_t seed_) : HashAlgorithm(32), seed(seed_), hash(seed_) {
    RefuseBigEndian();
    table = InitializeTable(polynomial);
}

void Crc32::Initialize() { hash = seed; }

std::shared_ptr<const Crc32::Table> Crc32::InitializeTable(uint32_t polynomial) {
    // Entry 128 shows the rule: seven shifts bring it to 1, and the eighth shifts that bit out and
    // leaves the polynomial itself.
    auto build = [](uint32_t poly) {
        auto t = std::make_shared<Table>();
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t entry = i;
            for (int bit = 0; bit < 8; ++bit) entry = (entry & 1u) ? (entry >> 1) ^ poly : entry >> 1;
            (*t)[i] = entry;
        }
        return std::shared_ptr<const Table>(std::move(t));
    };
    // Built on the first call, whichever polynomial that call asks for; any other polynomial gets
    // a new table per call.
    static const std::shared_ptr<const Table> defaultTable = build(DefaultPolynomial);
    return polynomial == DefaultPolynomial ? defaultTable : build(polynomial);
}

uint32_t Crc32::CalculateHash(const Table& table, uint32_t seed, std::span<const uint8_t> buffer, size_t start,
                              size_t size) {
    // Subtracting from the buffer's size avoids the overflow that start + size could have. With 10
    // bytes and start 8, a size of 3 is refused because only 2 remain.
    if (start > buffer.size() || size > buffer.size() - start) {
        throw std::out_of_range("CRC range [" + std::to_string(start) + ", +" + std::to_string(size) +
                                ") lies outside a buffer of " + std::to_string(buffer.size()) + " bytes");
    }
    uint32_t crc = seed;
    for (size_t i = start; i < start + size; ++i) crc = table[(crc ^ buffer[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}

uint32_t Crc32::Compute(uint32_t polynomial, uint32_t seed, std::span<const uint8_t> buffer) {
    return ~CalculateHash(*InitializeTable(polynomial), seed, buffer, 0, buffer.size());
}

std::array<uint8_t, 4> Crc32::UInt32ToBigEndianBytes(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

void Crc32::HashCore(std::span<const uint8_t> block) { hash = CalculateHash(*table, hash, block, 0, block.size()); }

std::vector<uint8_t> Crc32::HashFinal() {
    // The running value itself stays as it was, so Initialize must come before an unrelated
    // message.
    auto bytes = UInt32ToBigEndianBytes(~hash);
    hashValue.assign(bytes.begin(), bytes.end());
    return hashValue;
}
