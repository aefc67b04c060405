// Mapped pieces (turned, tilted, mirrored, resized) take, for each covered pixel, the picture's
// nearest pixel, clamped to its edge where the map leads beyond it; the fast stretch inside the
// picture must agree with the clamped edges pixel for pixel.

#include <gtest/gtest.h>

#include "engine/render/PixelBuffer.h"
#include "engine/render/SurfaceCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kW = 5, kH = 4; // picture
constexpr int kTW = 40, kTH = 30; // target
constexpr uint32_t kBackground = 0xFF102030u;

struct Case {
    const char* name;
    SurfaceCompositor::Affine map;
};

// Values chosen so that no pixel centre maps within a hair of a picture pixel's border.
const Case kCases[] = {
    {"enlarged, running past every edge", {1.0f / 3, 0, -2.1f, 0, 1.0f / 3, -1.7f}},
    {"turned", {0.13f, -0.07f, 1.0537f, 0.09f, 0.11f, -0.9311f}},
    {"mirrored", {-0.17f, 0, 6.03f, 0, 0.151f, -0.27f}},
    {"steady across a row", {0, 0.109f, 1.57f, 0.213f, 0, 2.41f}},
    {"wholly left of the picture", {0, 0, -5.3f, 0.107f, 0.093f, 0.31f}},
};

// The picture pixel a window pixel centre takes, clamped to the picture.
int Nearest(const SurfaceCompositor::Affine& m, int x, int y, bool& outside) {
    double xc = x + 0.5, yc = y + 0.5;
    int u = static_cast<int>(std::floor(m.ux * xc + m.uy * yc + m.u0));
    int v = static_cast<int>(std::floor(m.vx * xc + m.vy * yc + m.v0));
    outside = u < 0 || u >= kW || v < 0 || v >= kH;
    return std::clamp(v, 0, kH - 1) * kW + std::clamp(u, 0, kW - 1);
}

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kTW, kTH, 32, SDL_PIXELFORMAT_ARGB8888);
    Target() { SurfaceCompositor(surface).Clear(Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}); }
    ~Target() { SDL_FreeSurface(surface); }
    uint32_t At(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
};

const SDL_FPoint kWhole[] = {{0, 0}, {float(kTW), 0}, {float(kTW), float(kTH)}, {0, float(kTH)}};

// Opaque pixels, each its own colour; `holeAt` (if >= 0) fully clear.
PixelBuffer Picture(int holeAt) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kW * kH; ++i) {
        rgba.insert(rgba.end(),
                    {uint8_t(10 * i), uint8_t(200 - 7 * i), uint8_t(i * i), uint8_t(i == holeAt ? 0 : 255)});
    }
    return PixelBuffer::FromStraightRgba(rgba.data(), kW, kH);
}

} // namespace

TEST(SurfaceCompositor, MappedPiecesTakeTheNearestPixelClampedToTheEdge) {
    ASSERT_EQ(SDL_Init(0), 0);
    const PixelBuffer opaque = Picture(-1), holed = Picture(7);
    ASSERT_TRUE(opaque.opaque());
    ASSERT_FALSE(holed.opaque());
    std::vector<uint8_t> mask(kW * kH);
    for (int i = 0; i < kW * kH; ++i) mask[i] = i % 3 == 0 ? 255 : 0;

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Target copied, blended, masked;
        SurfaceCompositor(copied.surface).BlitPolygon(opaque, kWhole, 4, c.map, Color{1, 1, 1, 1});
        SurfaceCompositor(blended.surface).BlitPolygon(holed, kWhole, 4, c.map, Color{1, 1, 1, 1});
        SurfaceCompositor(masked.surface).BlitMaskPolygon(mask.data(), kW, kH, kWhole, 4, c.map, Color{1, 1, 1, 1});
        int outside = 0, wrong = 0;
        for (int y = 0; y < kTH; ++y) {
            for (int x = 0; x < kTW; ++x) {
                bool out = false;
                int at = Nearest(c.map, x, y, out);
                outside += out;
                uint32_t want = opaque.data()[at];
                bool bad = copied.At(x, y) != want || blended.At(x, y) != (at == 7 ? kBackground : want) ||
                           masked.At(x, y) != (mask[at] ? 0xFFFFFFFFu : kBackground);
                if (bad && wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
        if (std::string(c.name) == "wholly left of the picture") {
            EXPECT_EQ(outside, kTW * kTH);
        } else {
            // Both stretches are exercised: samples inside the picture and clamped ones.
            EXPECT_GT(outside, 0);
            EXPECT_LT(outside, kTW * kTH);
        }
    }
}

// Layers composed into a clear picture and that picture drawn over the screen give what the
// layers drawn one by one give (source-over is associative): a half-transparent fill, a picture
// with clear and half-clear pixels, a glyph mask and a half-transparent mapped polygon. Where
// no layer lies the picture stays clear.
TEST(SurfaceCompositor, LayersComposedIntoAPictureLookAsIfDrawnOneByOne) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kW * kH; ++i) {
        uint8_t alpha = i % 3 == 0 ? 0 : i % 3 == 1 ? 128 : 255;
        rgba.insert(rgba.end(), {uint8_t(40 + 9 * i), uint8_t(220 - 5 * i), uint8_t(3 * i), alpha});
    }
    PixelBuffer layer = PixelBuffer::FromStraightRgba(rgba.data(), kW, kH);
    std::vector<uint8_t> glyphs(size_t(kW) * kH);
    for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = uint8_t(i * 13);
    const SDL_FPoint tilted[] = {{3.2f, 1.1f}, {30.7f, 6.3f}, {24.9f, 27.4f}, {1.6f, 18.8f}};
    auto draw = [&](SurfaceCompositor& c) {
        c.Fill({2, 2, 20, 12}, Color{0.9f, 0.2f, 0.1f, 0.5f});
        c.Blit(layer, {6, 5, kW, kH}, Color{1, 1, 1, 1});
        c.Blit(layer, {14, 9, kW, kH}, Color{0.5f, 1, 0.8f, 0.7f});
        c.BlitMask(glyphs.data(), kW, {8, 8, kW, kH}, Color{0.1f, 0.3f, 0.9f, 0.9f});
        c.BlitPolygon(layer, tilted, 4, kCases[1].map, Color{1, 1, 1, 0.6f});
        c.FillPolygon(tilted, 3, Color{0.2f, 0.8f, 0.4f, 0.3f});
    };
    Target direct;
    SurfaceCompositor toScreen(direct.surface);
    draw(toScreen);

    PixelBuffer picture;
    picture.Reset(kTW, kTH);
    SurfaceCompositor toPicture(picture);
    draw(toPicture);
    EXPECT_EQ(picture.row(kTH - 1)[kTW - 1], 0u) << "a pixel no layer covers stays clear";
    Target composed;
    SurfaceCompositor(composed.surface).Blit(picture, {0, 0, kTW, kTH}, Color{1, 1, 1, 1});

    int worst = 0;
    for (int y = 0; y < kTH; ++y) {
        for (int x = 0; x < kTW; ++x) {
            for (int shift : {0, 8, 16}) {
                int a = int((direct.At(x, y) >> shift) & 0xFF), b = int((composed.At(x, y) >> shift) & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
            EXPECT_EQ(composed.At(x, y) >> 24, 0xFFu);
        }
    }
    // Rounding at each blend: a step or two of 255.
    EXPECT_LE(worst, 3);
    // The layers showed: the composed screen is not the background alone.
    EXPECT_NE(composed.At(10, 8), kBackground);
}

// A picture blitted at once (four pixels at a time where the machine can) and the same picture
// blitted one column at a time (each pixel by itself) give the same pixels to the bit: opaque,
// clear and half-clear pixels, as it is, faded and tinted, onto the surface and into a picture.
TEST(SurfaceCompositor, RowsBlendedFourAtATimeMatchPixelsBlendedOneByOne) {
    constexpr int kPicW = 37, kPicH = 3;
    std::vector<uint8_t> rgba;
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < kPicW * kPicH; ++i) {
        uint32_t kind = next() % 4;
        uint8_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(next() % 256);
        rgba.insert(rgba.end(), {uint8_t(next()), uint8_t(next()), uint8_t(next()), alpha});
    }
    PixelBuffer picture = PixelBuffer::FromStraightRgba(rgba.data(), kPicW, kPicH);
    const Color colours[] = {{1, 1, 1, 1}, {1, 1, 1, 0.6f}, {0.8f, 0.5f, 0.3f, 1}, {0.2f, 0.9f, 0.7f, 0.45f}};
    for (const Color& colour : colours) {
        for (bool intoPicture : {false, true}) {
            auto fill = [&](uint32_t* pixels, size_t n) {
                uint32_t s = 999;
                for (size_t i = 0; i < n; ++i) {
                    s = s * 1103515245u + 12345u;
                    uint32_t a = intoPicture ? (s >> 24) : 255;
                    uint32_t c = (s >> 8) & 0xFF;
                    pixels[i] = (a << 24) | ((c * a / 255) << 16) | ((c / 2 * a / 255) << 8) | (a / 3);
                }
            };
            Target wide, narrow;
            PixelBuffer widePic, narrowPic;
            widePic.Reset(kTW, kTH);
            narrowPic.Reset(kTW, kTH);
            for (Target* t : {&wide, &narrow}) fill(static_cast<uint32_t*>(t->surface->pixels), size_t(kTW) * kTH);
            fill(widePic.data(), size_t(kTW) * kTH);
            fill(narrowPic.data(), size_t(kTW) * kTH);
            SurfaceCompositor a = intoPicture ? SurfaceCompositor(widePic) : SurfaceCompositor(wide.surface);
            SurfaceCompositor b = intoPicture ? SurfaceCompositor(narrowPic) : SurfaceCompositor(narrow.surface);
            const SDL_Rect box{1, 2, kPicW, kPicH};
            a.Blit(picture, box, colour);
            for (int x = 0; x < kPicW; ++x) {
                b.SetClip({box.x + x, 0, 1, kTH});
                b.Blit(picture, box, colour);
            }
            for (int y = 0; y < kTH; ++y) {
                for (int x = 0; x < kTW; ++x) {
                    uint32_t p = intoPicture ? widePic.row(y)[x] : wide.At(x, y);
                    uint32_t q = intoPicture ? narrowPic.row(y)[x] : narrow.At(x, y);
                    ASSERT_EQ(p, q) << "colour alpha " << colour.a << " r " << colour.r
                                    << (intoPicture ? " into a picture" : " onto the surface") << " at " << x << ","
                                    << y;
                }
            }
        }
    }
}
