#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture as the offscreen compositor draws it: premultiplied ARGB, one 32-bit word a pixel
// (0xAARRGGBB), top row first.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

    // From straight-alpha RGBA bytes (a Sprite's pixels).
    static PixelBuffer FromStraightRgba(const uint8_t* rgba, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    uint32_t* row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
    const uint32_t* row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    bool empty() const { return pixels_.empty(); }
    // True when every pixel is fully opaque.
    bool opaque() const { return opaque_; }
    size_t bytes() const { return pixels_.size() * 4; }
    // Makes the picture width x height and fully clear, keeping its storage when it is large
    // enough (a picture drawn into again and again).
    void Reset(int width, int height);

    // The region (sx, sy, sw, sh) of this picture (in pixels, fractions allowed) resampled to
    // width x height: area averages where it shrinks, linear where it grows, so that sprites
    // made for the 1080-wide canvas stay smooth at any window size.
    PixelBuffer Resampled(float sx, float sy, float sw, float sh, int width, int height) const;
    // Turns the picture over left to right and/or top to bottom, in place.
    void Mirror(bool leftRight, bool topBottom);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    bool opaque_ = false;
};

} // namespace engine
