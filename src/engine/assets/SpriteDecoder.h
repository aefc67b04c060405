#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// Makes sprites from PNG and WebP files and bytes; the format is told by the bytes (a WebP
// picture under a .png name is read as WebP). A picture is only looked at, not decoded: its
// size comes from its header and its pixels are decoded when first asked for (see Sprite).
//
// Bytes of another format or none, or a picture wider or higher than kMaxSide pixels (refused
// from its header, before anything is decoded), throw AssetError naming `place`. The caller
// owns the new sprite.
class SpriteDecoder {
public:
    static constexpr int kMaxSide = 8192;

    static Sprite* FromFile(const std::filesystem::path& file, const std::string& name, const std::string& place);
    static Sprite* FromBytes(std::vector<uint8_t> bytes, const std::string& name, const std::string& place);

    // Decodes `size` bytes into straight RGBA, top row first, which must be `width` x `height`
    // pixels; throws AssetError naming `place` otherwise.
    static std::vector<uint8_t> DecodePixels(const uint8_t* data, size_t size, int width, int height,
                                             const std::string& place);
};

} // namespace engine
