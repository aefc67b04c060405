#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A picture: straight-alpha RGBA pixels, top row first, as decoded from a PNG. The renderer
// makes its own texture from it the first time it is drawn.
class Sprite : public Object {
public:
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Opaque slot for the renderer's texture of this sprite.
    mutable void* rendererData = nullptr;

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
