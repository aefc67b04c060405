/*
 * Runs the fixed order of a hash around the steps a derived class supplies: Initialize, HashCore
 * for each block, then HashFinal through Finish. One-shot calls start afresh themselves, while
 * TransformBlock continues whatever state is there.
 */
#include "engine/platform/HashAlgorithm.h"

#include <stdexcept>
#include <string>

namespace engine {

// The digest is stored before Initialize, so Hash() still gives it once the state has been started
// again.
std::vector<uint8_t> HashAlgorithm::Finish() {
    hashValue = HashFinal();
    Initialize();
    return hashValue;
}

std::vector<uint8_t> HashAlgorithm::ComputeHash(std::span<const uint8_t> data) {
    Initialize();
    HashCore(data);
    return Finish();
}

std::vector<uint8_t> HashAlgorithm::ComputeHash(std::span<const uint8_t> data, size_t offset, size_t count) {
    // Testing the offset first keeps the subtraction from wrapping. With 10 bytes, offset 8 and
    // count 3, 3 > 2 throws.
    if (offset > data.size() || count > data.size() - offset) {
        throw std::out_of_range("hash range [" + std::to_string(offset) + ", +" + std::to_string(count) +
                                ") lies outside a buffer of " + std::to_string(data.size()) + " bytes");
    }
    return ComputeHash(data.subspan(offset, count));
}

std::vector<uint8_t> HashAlgorithm::ComputeHash(std::istream& stream) {
    Initialize();
    std::vector<char> buffer(64 * 1024);
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        auto got = static_cast<size_t>(stream.gcount());
        // The last read may come up short and end the loop, yet its bytes still count.
        if (got > 0) HashCore(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(buffer.data()), got));
    }
    // Reading stops at the end (eof) or at a failure; only the first is a whole stream.
    if (stream.bad() || !stream.eof()) {
        Initialize();
        throw std::runtime_error("the stream could not be read to its end");
    }
    return Finish();
}

void HashAlgorithm::TransformBlock(std::span<const uint8_t> block) { HashCore(block); }

std::vector<uint8_t> HashAlgorithm::TransformFinalBlock(std::span<const uint8_t> block) {
    HashCore(block);
    return Finish();
}

} // namespace engine
