/*
 * Converts pictures to premultiplied ARGB words, resamples regions of them and mirrors them.
 * Resampled asks Taps for the source pixels and weights of each axis, then applies them in two
 * passes, across and then down, through a float buffer. Working on premultiplied channels lets
 * plain weighted sums blend edges without bringing in the colour of clear pixels. FromStraightRgba
 * and Resampled work out the opaque flag as they write the pixels; writes made through row() or
 * data() do not update it.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelBuffer PixelBuffer::FromStraightRgba(const uint8_t* rgba, int width, int height) {
    PixelBuffer out(width, height);
    bool opaque = true;
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        const uint8_t* p = rgba + i * 4;
        uint32_t a = p[3];
        opaque = opaque && a == 255;
        // Adding 127 before the division rounds to nearest: 200 at alpha 128 gives 25727 / 255 =
        // 100. Alpha 255 leaves a channel unchanged, and no channel can come out above its alpha.
        uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
        out.pixels_[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    out.opaque_ = opaque;
    return out;
}

void PixelBuffer::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    // assign reuses the vector's storage when its capacity is enough, and overwrites the old
    // pixels with clear ones.
    pixels_.assign(size_t(width) * size_t(height), 0u);
    opaque_ = false;
}

namespace {

// Weights of the source samples that make one destination sample along one axis.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// start and span are in source pixels and may be fractions. srcSize must be at least 1, or the
// clamps below get an upper bound under their lower one. Every tap returned has at least one
// weight, its weights sum to 1, and its pixels lie within the source.
std::vector<Tap> Taps(float start, float span, int srcSize, int dstSize) {
    std::vector<Tap> taps(static_cast<size_t>(dstSize));
    float scale = span / float(dstSize); // source pixels per destination pixel
    // Samples come from the region only: a slice or a partly filled bar must not pick up the
    // pixels beside it.
    int first = std::clamp(static_cast<int>(std::floor(start + 0.001f)), 0, srcSize - 1);
    // The 0.001 absorbs float error at the region's edges: one that ends at 20.0005 still has 19
    // as its last pixel, not 20.
    int last = std::clamp(static_cast<int>(std::ceil(start + span - 0.001f)) - 1, first, srcSize - 1);
    for (int d = 0; d < dstSize; ++d) {
        Tap& t = taps[static_cast<size_t>(d)];
        float centre = start + (float(d) + 0.5f) * scale;
        float sum = 0.0f;
        if (scale > 1.0f) {
            // Shrinking: the mean of the source area under the destination pixel.
            float a = centre - scale * 0.5f, b = centre + scale * 0.5f;
            int lo = std::max(first, static_cast<int>(std::floor(a)));
            int hi = std::min(last, static_cast<int>(std::ceil(b)) - 1);
            t.first = lo;
            for (int s = lo; s <= hi; ++s) {
                // The length of source pixel s that lies between a and b; pixels cut by an edge
                // count in part.
                float w = std::min(b, float(s + 1)) - std::max(a, float(s));
                t.weights.push_back(std::max(w, 0.0f));
                sum += t.weights.back();
            }
        } else {
            // Growing (or the same size): linear between the two nearest source pixels.
            int lo = std::max(first, static_cast<int>(std::floor(centre - 1.0f)));
            int hi = std::min(last, static_cast<int>(std::ceil(centre + 1.0f)));
            t.first = lo;
            for (int s = lo; s <= hi; ++s) {
                // Pixel centres lie at s + 0.5. Doubling from start 0, destination pixel 1 has its
                // centre at 0.75: source pixel 0 weighs 0.75, pixel 1 weighs 0.25 and pixel 2
                // nothing.
                float w = std::max(0.0f, 1.0f - std::abs(float(s) + 0.5f - centre));
                t.weights.push_back(w);
                sum += w;
            }
        }
        if (sum <= 0.0f) {
            // Outside the region: its nearest pixel.
            t.first = std::clamp(static_cast<int>(centre), first, last);
            t.weights.assign(1, 1.0f);
        } else {
            // At the region's edge some neighbours are left out and the sum falls below 1; without
            // this division the border would fade towards clear.
            for (float& w : t.weights) w /= sum;
        }
    }
    return taps;
}

} // namespace

PixelBuffer PixelBuffer::Resampled(float sx, float sy, float sw, float sh, int width, int height) const {
    // Negative sizes become 0 here, since the constructor would turn them into huge counts.
    PixelBuffer out(std::max(width, 0), std::max(height, 0));
    if (width <= 0 || height <= 0 || empty()) return out;
    std::vector<Tap> tx = Taps(sx, sw, width_, width);
    std::vector<Tap> ty = Taps(sy, sh, height_, height);
    // Horizontal pass into floats (premultiplied channels), then vertical.
    std::vector<float> mid(size_t(width) * size_t(height_) * 4);
    // Every source row is squeezed to the new width, including rows the vertical taps may not use,
    // so mid is indexed by source row and destination column.
    for (int y = 0; y < height_; ++y) {
        const uint32_t* src = row(y);
        float* m = &mid[size_t(y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x) {
            const Tap& t = tx[static_cast<size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < t.weights.size(); ++k) {
                uint32_t p = src[t.first + static_cast<int>(k)];
                float w = t.weights[k];
                a += w * float(p >> 24);
                r += w * float((p >> 16) & 0xFF);
                g += w * float((p >> 8) & 0xFF);
                b += w * float(p & 0xFF);
            }
            m[x * 4 + 0] = a;
            m[x * 4 + 1] = r;
            m[x * 4 + 2] = g;
            m[x * 4 + 3] = b;
        }
    }
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const Tap& t = ty[static_cast<size_t>(y)];
        uint32_t* dst = out.row(y);
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float* m = &mid[(size_t(t.first) + k) * size_t(width) * 4 + size_t(x) * 4];
                float w = t.weights[k];
                a += w * m[0];
                r += w * m[1];
                g += w * m[2];
                b += w * m[3];
            }
            // Weights are positive: rounding half up is rounding to nearest here (no libm call).
            auto q = [](float v) { return static_cast<uint32_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)); };
            uint32_t qa = q(a);
            // Premultiplied channels never exceed their alpha.
            uint32_t qr = std::min(q(r), qa), qg = std::min(q(g), qa), qb = std::min(q(b), qa);
            // Tested on the rounded alpha, so the flag matches the stored pixels.
            opaque = opaque && qa == 255;
            dst[x] = (qa << 24) | (qr << 16) | (qg << 8) | qb;
        }
    }
    out.opaque_ = opaque;
    return out;
}

void PixelBuffer::Mirror(bool leftRight, bool topBottom) {
    if (leftRight) {
        for (int y = 0; y < height_; ++y) std::reverse(row(y), row(y) + width_);
    }
    if (topBottom) {
        // Stops at half the height, as going further would swap the rows back. With 5 rows, 0 and
        // 1 trade places with 4 and 3, and row 2 stays.
        for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(row(y), row(y) + width_, row(height_ - 1 - y));
    }
}

} // namespace engine
