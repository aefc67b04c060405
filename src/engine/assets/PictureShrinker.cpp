/*
 * Shrinks RGBA pictures by averaging the source area under each new pixel, with colours weighted
 * by alpha. Shrink limits the requested size, hands an exact halving of both sides to an integer
 * routine, and otherwise works out the coverage along each axis once and combines the two for
 * every pixel. Both paths divide the summed colours by the summed alpha, so the result has
 * straight alpha again. ScaledSide gives callers the size to ask for.
 */
#include "engine/assets/PictureShrinker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The source pixels one pixel of the result covers along one axis, and how much of each.
struct Span {
    // Index of the first source pixel covered; weights[k] belongs to pixel first + k.
    int first = 0;
    std::vector<float> weights; // sum to 1
};

// Expects 1 <= to <= from. Going from 5 to 2 the step is 2.5: the first span starts at pixel 0
// with weights 0.4, 0.4, 0.2, the second at pixel 2 with 0.2, 0.4, 0.4. Pixel 2 is shared between
// them.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        double a = i * step, b = std::min(double(from), (i + 1) * step);
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(a));
        // When b is a whole number, pixel b itself is left out. The limit of from - 1 keeps
        // rounding in the step from reaching past the last pixel.
        int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int p = s.first; p <= last; ++p) {
            double cover = std::min(b, double(p + 1)) - std::max(a, double(p));
            s.weights.push_back(static_cast<float>(cover / (b - a)));
        }
    }
    return spans;
}

// Halving (a 1080 x 1920 picture in a 540 x 960 window): every new pixel is four whole ones,
// summed in integers; where all four are opaque no division is needed.
void Halve(const uint8_t* rgba, int width, int toWidth, int toHeight, uint8_t* out) {
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < toHeight; ++y) {
        const uint8_t* top = rgba + size_t(2 * y) * stride;
        const uint8_t* bottom = top + stride;
        uint8_t* dst = out + size_t(y) * size_t(toWidth) * 4;
        for (int x = 0; x < toWidth; ++x, top += 8, bottom += 8, dst += 4) {
            uint32_t a = uint32_t(top[3]) + top[7] + bottom[3] + bottom[7];
            // Equal alphas cancel out, leaving a plain average. Adding 2 before the shift rounds
            // to nearest: 10, 10, 11, 11 sum to 42, and 44 >> 2 is 11.
            if (a == 4 * 255) {
                for (int c = 0; c < 3; ++c)
                    dst[c] = uint8_t((uint32_t(top[c]) + top[4 + c] + bottom[c] + bottom[4 + c] + 2) >> 2);
                dst[3] = 255;
                continue;
            }
            // Rounded to nearest, as the general case.
            for (int c = 0; c < 3; ++c) {
                uint32_t sum = uint32_t(top[c]) * top[3] + uint32_t(top[4 + c]) * top[7] +
                               uint32_t(bottom[c]) * bottom[3] + uint32_t(bottom[4 + c]) * bottom[7];
                // With one opaque pixel of value 200 and three clear ones, a is 255 and sum is
                // 51000, so the colour stays 200 while alpha becomes 64. Four clear pixels give 0
                // without dividing by zero.
                dst[c] = a ? uint8_t((2 * sum + a) / (2 * a)) : uint8_t(0);
            }
            dst[3] = uint8_t((a + 2) >> 2);
        }
    }
}

} // namespace

int PictureShrinker::ScaledSide(int side, float scale) {
    // 1080 at 0.5 gives 540; 3 at 0.1 rounds to 0 and is raised to 1; a scale above 1 gives the
    // side itself.
    return std::clamp(static_cast<int>(std::lround(float(side) * scale)), 1, std::max(side, 1));
}

std::vector<uint8_t> PictureShrinker::Shrink(const uint8_t* rgba, int width, int height, int toWidth, int toHeight) {
    // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
    toWidth = std::clamp(toWidth, 1, std::max(width, 1));
    toHeight = std::clamp(toHeight, 1, std::max(height, 1));
    std::vector<uint8_t> out(size_t(toWidth) * size_t(toHeight) * 4);
    // An empty picture gives zeroed, fully clear pixels, and `rgba` is not read.
    if (width <= 0 || height <= 0) return out;
    if (width == 2 * toWidth && height == 2 * toHeight) {
        Halve(rgba, width, toWidth, toHeight, out.data());
        return out;
    }
    std::vector<Span> xs = Spans(width, toWidth), ys = Spans(height, toHeight);
    // One row of the result: alpha and the alpha-weighted colours.
    std::vector<float> sum(size_t(toWidth) * 4);
    for (int y = 0; y < toHeight; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& sy = ys[size_t(y)];
        // Each source row under this result row is first reduced along x, then added with its
        // share wy. A row on the border of two spans is read for both.
        for (size_t k = 0; k < sy.weights.size(); ++k) {
            const uint8_t* row = rgba + size_t(sy.first + int(k)) * size_t(width) * 4;
            float wy = sy.weights[k];
            for (int x = 0; x < toWidth; ++x) {
                const Span& sx = xs[size_t(x)];
                float a = 0, r = 0, g = 0, b = 0;
                const uint8_t* p = row + size_t(sx.first) * 4;
                for (float w : sx.weights) {
                    float wa = w * float(p[3]);
                    a += wa;
                    r += wa * float(p[0]);
                    g += wa * float(p[1]);
                    b += wa * float(p[2]);
                    p += 4;
                }
                float* s = &sum[size_t(x) * 4];
                s[0] += wy * r;
                s[1] += wy * g;
                s[2] += wy * b;
                s[3] += wy * a;
            }
        }
        uint8_t* dst = out.data() + size_t(y) * size_t(toWidth) * 4;
        for (int x = 0; x < toWidth; ++x) {
            const float* s = &sum[size_t(x) * 4];
            // Adding 0.5 before the cut rounds to nearest, and the clamp catches float sums that
            // drift slightly past 255.
            auto q = [](float v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)); };
            uint8_t a = q(s[3]);
            // Straight colours again: the alpha-weighted average over the alpha.
            float inv = s[3] > 0.0f ? 1.0f / s[3] : 0.0f;
            // The division uses the unrounded alpha. Half an opaque pixel of value 200 and half a
            // clear one sum to 25500 with alpha 127.5, which gives back 200 and stores alpha 128.
            dst[x * 4 + 0] = q(s[0] * inv);
            dst[x * 4 + 1] = q(s[1] * inv);
            dst[x * 4 + 2] = q(s[2] * inv);
            dst[x * 4 + 3] = a;
        }
    }
    return out;
}

} // namespace engine
