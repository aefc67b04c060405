#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string>

// Hexadecimal helpers over the standard CRC-32 (see Crc32).
class Crc32Util {
public:
    // The CRC-32 of the stream's bytes from its current place to its end, as eight lower-case
    // hexadecimal digits, most significant byte first ("00000000" for no bytes).
    // std::runtime_error when the stream fails before its end.
    static std::string GetCrc32Hex(std::istream& stream);
    // Two lower-case hexadecimal digits per byte, in order.
    static std::string ToHex(std::span<const uint8_t> bytes);
};
