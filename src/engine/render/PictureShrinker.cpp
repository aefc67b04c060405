/*
 * Scales RGBA pictures down by averaging, per result pixel, the source area beneath it. Spans
 * works out the weights of each axis once, and Shrink combines them row by row in floats. Colours
 * are weighted by alpha while they are summed and divided by it at the end, so clear pixels lend
 * no colour to their neighbours.
 */
#include "engine/render/PictureShrinker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The source pixels one pixel of the result covers along one axis, and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights; // sum to 1
};

// From 5 to 2 the step is 2.5: the first span takes pixels 0, 1, 2 with weights 0.4, 0.4, 0.2, the
// second pixels 2, 3, 4 with 0.2, 0.4, 0.4. Both sizes must be at least 1.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        // The min stops rounding in the product from carrying the last span past the source.
        double a = i * step, b = std::min(double(from), (i + 1) * step);
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(a));
        int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int p = s.first; p <= last; ++p) {
            double cover = std::min(b, double(p + 1)) - std::max(a, double(p));
            s.weights.push_back(static_cast<float>(cover / (b - a)));
        }
    }
    return spans;
}

} // namespace

std::vector<uint8_t> PictureShrinker::Shrink(const uint8_t* rgba, int width, int height, int toWidth, int toHeight) {
    // Sizes are held between 1 and the source's, so this never enlarges. The inner max keeps
    // clamp's upper bound from falling below its lower one.
    toWidth = std::clamp(toWidth, 1, std::max(width, 1));
    toHeight = std::clamp(toHeight, 1, std::max(height, 1));
    std::vector<uint8_t> out(size_t(toWidth) * size_t(toHeight) * 4);
    // An empty source gives a clear picture, not an empty vector.
    if (width <= 0 || height <= 0) return out;
    std::vector<Span> xs = Spans(width, toWidth), ys = Spans(height, toHeight);
    // One row of the result: alpha and the alpha-weighted colours.
    std::vector<float> sum(size_t(toWidth) * 4);
    for (int y = 0; y < toHeight; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& sy = ys[size_t(y)];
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
            auto q = [](float v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)); };
            uint8_t a = q(s[3]);
            // Straight colours again: the alpha-weighted average over the alpha.
            float inv = s[3] > 0.0f ? 1.0f / s[3] : 0.0f;
            // Opaque red averaged equally with a clear pixel has s[3] = 127.5 and s[0] = 32512.5,
            // which gives red 255 at alpha 128. Dividing by the unrounded alpha keeps the colour
            // exact.
            dst[x * 4 + 0] = q(s[0] * inv);
            dst[x * 4 + 1] = q(s[1] * inv);
            dst[x * 4 + 2] = q(s[2] * inv);
            dst[x * 4 + 3] = a;
        }
    }
    return out;
}

} // namespace engine
