#include "core/update/Crc32Util.h"

#include "core/update/Crc32.h"

#include <mutex>

namespace {

// The one shared hash of the standard polynomial and seed; its running state is guarded so
// that two callers cannot mix their bytes.
struct SharedCrc {
    std::mutex lock;
    Crc32 crc;
};

SharedCrc& Shared() {
    static SharedCrc shared;
    return shared;
}

} // namespace

std::string Crc32Util::GetCrc32Hex(std::istream& stream) {
    SharedCrc& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    return ToHex(shared.crc.ComputeHash(stream));
}

std::string Crc32Util::ToHex(std::span<const uint8_t> bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}
