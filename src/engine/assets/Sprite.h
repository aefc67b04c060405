#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A picture: straight-alpha RGBA pixels, top row first, as decoded from a PNG. The renderer
// makes its own texture from it the first time it is drawn.
//
// Once the renderer holds its own copy it lets the decoded pixels go (ReleasePixels): a sprite
// read from a file decodes the file again should they be asked for later (a renderer made
// anew); any other sprite keeps them.
class Sprite : public Object {
public:
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels (decoded again from the file when they were released).
    const std::vector<uint8_t>& pixels() const;

    // The file the pixels can be decoded from again.
    void SetSourceFile(std::filesystem::path file) { sourceFile_ = std::move(file); }
    // Frees the pixels if they can be decoded again; true when they went.
    bool ReleasePixels() const;
    bool pixelsHeld() const { return !pixels_.empty(); }

    // Opaque slot for the renderer's texture of this sprite.
    mutable void* rendererData = nullptr;

private:
    std::string name_;
    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    std::filesystem::path sourceFile_;
};

} // namespace engine
