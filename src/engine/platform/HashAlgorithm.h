#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <vector>

namespace engine {

// Base of the hash functions: a running state that is started, fed with blocks of bytes in
// order and finished into a digest.
//
//   Crc32 crc;                                   // a derived hash, ready to use
//   crc.TransformBlock(firstPart);
//   crc.TransformBlock(secondPart);
//   std::vector<uint8_t> digest = crc.TransformFinalBlock({});
//
// A one-shot ComputeHash always starts afresh, whatever was fed before. After every finish the
// state is started again, so the same object can hash the next input at once. An object is
// not safe to use from two threads at the same time.
class HashAlgorithm {
public:
    virtual ~HashAlgorithm() = default;

    // Size of the digest in bits.
    int HashSize() const { return hashSizeValue; }
    // The digest of the last finished hash; empty before the first finish.
    const std::vector<uint8_t>& Hash() const { return hashValue; }

    // Starts a new hash: the running state goes back to its start value.
    virtual void Initialize() = 0;

    // The digest of all of `data`.
    std::vector<uint8_t> ComputeHash(std::span<const uint8_t> data);
    // The digest of bytes [offset, offset + count) of `data`; std::out_of_range when that
    // range does not lie inside `data`.
    std::vector<uint8_t> ComputeHash(std::span<const uint8_t> data, size_t offset, size_t count);
    // The digest of the stream's bytes from its current place to its end; std::runtime_error
    // when the stream fails before its end.
    std::vector<uint8_t> ComputeHash(std::istream& stream);

    // Incremental use: blocks in order, then a last block (which may be empty) that finishes
    // the hash and gives its digest.
    void TransformBlock(std::span<const uint8_t> block);
    std::vector<uint8_t> TransformFinalBlock(std::span<const uint8_t> block);

protected:
    explicit HashAlgorithm(int hashSizeBits) : hashSizeValue(hashSizeBits) {}
    HashAlgorithm(const HashAlgorithm&) = default;
    HashAlgorithm& operator=(const HashAlgorithm&) = default;

    // Advances the running state over one block of bytes.
    virtual void HashCore(std::span<const uint8_t> block) = 0;
    // Completes the hash and returns its digest, HashSize() / 8 bytes.
    virtual std::vector<uint8_t> HashFinal() = 0;

    int hashSizeValue;
    std::vector<uint8_t> hashValue;

private:
    std::vector<uint8_t> Finish();
};

} // namespace engine
