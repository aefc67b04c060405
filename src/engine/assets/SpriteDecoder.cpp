#include "engine/assets/SpriteDecoder.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/SdlPictureDecoder.h"
#include "engine/assets/Sprite.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace engine {

namespace {

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
};

[[noreturn]] void TooLarge(const std::string& place, uint32_t width, uint32_t height) {
    throw AssetError(place + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels; at most " + std::to_string(SpriteDecoder::kMaxSide) + " pixels a side are read");
}

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le24(const uint8_t* p) { return Le16(p) | uint32_t(p[2]) << 16; }
uint32_t Le32(const uint8_t* p) { return Le24(p) | uint32_t(p[3]) << 24; }
bool Tag(const uint8_t* p, const char* tag) { return std::equal(tag, tag + 4, p); }

// The size a PNG or WebP picture says in its first bytes; nothing for another format (or
// bytes too short or garbled to say one).
//   PNG:  signature, then the IHDR chunk with the width and height (big-endian).
//   WebP: "RIFF" size "WEBP", then a "VP8 " (lossy: a key frame's 14-bit sizes), "VP8L"
//         (lossless: 14-bit sizes less one after the 0x2F signature) or "VP8X" (extended:
//         24-bit canvas sizes less one) chunk.
std::optional<Size> HeaderSize(const uint8_t* p, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && std::equal(kPng, kPng + 8, p) && Tag(p + 12, "IHDR")) return Size{Be32(p + 16), Be32(p + 20)};
    if (size < 30 || !Tag(p, "RIFF") || !Tag(p + 8, "WEBP")) return std::nullopt;
    const uint8_t* chunk = p + 12;
    const uint8_t* data = p + 20;
    if (Tag(chunk, "VP8 ") && data[3] == 0x9D && data[4] == 0x01 && data[5] == 0x2A) {
        return Size{Le16(data + 6) & 0x3FFF, Le16(data + 8) & 0x3FFF};
    }
    if (Tag(chunk, "VP8L") && data[0] == 0x2F) {
        uint32_t bits = Le32(data + 1);
        return Size{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
    }
    if (Tag(chunk, "VP8X")) return Size{Le24(data + 4) + 1, Le24(data + 7) + 1};
    return std::nullopt;
}

void CheckSide(const std::string& place, uint32_t width, uint32_t height) {
    if (width > SpriteDecoder::kMaxSide || height > SpriteDecoder::kMaxSide) TooLarge(place, width, height);
}

} // namespace

Sprite* SpriteDecoder::FromFile(const std::filesystem::path& file, const std::string& name, const std::string& place) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw AssetError(place + ": not a readable picture (the file cannot be opened)");
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw AssetError(place + ": not a readable picture (the file cannot be read)");
    }
    return FromBytes(std::move(bytes), name, place);
}

Sprite* SpriteDecoder::FromBytes(std::vector<uint8_t> bytes, const std::string& name, const std::string& place) {
    // Only formats whose size can be checked before decoding are read: a picture's bytes may
    // come from outside (a content bundle), and a header that promises a vast picture must
    // not make the decoder ask for the memory.
    std::optional<Size> size = HeaderSize(bytes.data(), bytes.size());
    if (!size) throw AssetError(place + ": not a readable picture (neither PNG nor WebP)");
    CheckSide(place, size->width, size->height);
    if (size->width == 0 || size->height == 0) throw AssetError(place + ": the picture has no pixels");
    return new Sprite(name, int(size->width), int(size->height), std::move(bytes), place);
}

std::vector<uint8_t> SpriteDecoder::DecodePixels(const uint8_t* data, size_t size, int width, int height,
                                                 const std::string& place) {
    SdlPictureDecoder::Picture picture = SdlPictureDecoder::Decode(data, size, place);
    if (picture.width != width || picture.height != height) {
        throw AssetError(place + ": the picture decodes to " + std::to_string(picture.width) + " x " +
                         std::to_string(picture.height) + " pixels, its header says " + std::to_string(width) + " x " +
                         std::to_string(height));
    }
    return std::move(picture.rgba);
}

} // namespace engine
