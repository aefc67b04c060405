#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class Sprite;

// Decodes pictures into sprites: straight-alpha RGBA, top row first. A picture that cannot be
// read, or one wider or higher than kMaxSide pixels (a PNG is refused from its header, before
// it is decoded), throws AssetError naming `place`. The caller owns the new sprite.
class SpriteDecoder {
public:
    static constexpr int kMaxSide = 8192;

    static Sprite* FromFile(const std::filesystem::path& file, const std::string& name, const std::string& place);
    static Sprite* FromPngBytes(const uint8_t* data, size_t size, const std::string& name, const std::string& place);
};

} // namespace engine
