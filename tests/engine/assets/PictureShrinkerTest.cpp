// Pictures made smaller for window textures: each new pixel the area average of what it covers,
// colours weighted by alpha, never larger than the picture.

#include <gtest/gtest.h>

#include "engine/assets/PictureShrinker.h"

#include <vector>

using namespace engine;

namespace {

// RGBA bytes from 0xRRGGBBAA values, row by row.
std::vector<uint8_t> Bytes(const std::vector<uint32_t>& rgba) {
    std::vector<uint8_t> bytes;
    for (uint32_t c : rgba) {
        for (int shift : {24, 16, 8, 0}) bytes.push_back(uint8_t(c >> shift));
    }
    return bytes;
}

std::vector<uint32_t> Values(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        out.push_back((uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) | (uint32_t(bytes[i + 2]) << 8) |
                      bytes[i + 3]);
    }
    return out;
}

TEST(PictureShrinker, AveragesTheAreaEachPixelCoversWithColoursWeightedByAlpha) {
    struct Case {
        const char* what;
        int w, h, toW, toH;
        std::vector<uint32_t> in, out;
    };
    const Case cases[] = {
        // A clear pixel's colour (green) does not bleed: half covered, the colour is the opaque
        // pixels' average. Averaging straight colours would give 0x55 of green.
        {"clear neighbours", 2, 2, 1, 1, {0xFF0000FFu, 0x0000FFFFu, 0x00FF0000u, 0x00FF0000u}, {0x80008080u}},
        // Half-transparent pixels count half.
        {"weights by alpha", 2, 1, 1, 1, {0xFF000040u, 0x0000FFC0u}, {0x4000BF80u}},
        // The same halved both ways (the window at half the canvas).
        {"halved, part clear", 2, 2, 1, 1, {0xFF000040u, 0x0000FFC0u, 0x00000000u, 0x00000000u}, {0x4000BF40u}},
        // A checkerboard of single pixels becomes grey, not one of its colours as nearest
        // sampling would give.
        {"checkerboard",
         4,
         2,
         2,
         1,
         {0x000000FFu, 0xFFFFFFFFu, 0x000000FFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x000000FFu, 0xFFFFFFFFu, 0x000000FFu},
         {0x808080FFu, 0x808080FFu}},
        // Three pixels into two: the middle one is shared, a third to each side.
        {"fractional cover", 3, 1, 2, 1, {0x000000FFu, 0x5A5A5AFFu, 0xB4B4B4FFu}, {0x1E1E1EFFu, 0x969696FFu}},
        // Asked larger than the picture: the picture as it is.
        {"never larger", 2, 1, 4, 2, {0x123456FFu, 0x65432180u}, {0x123456FFu, 0x65432180u}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> in = Bytes(c.in);
        EXPECT_EQ(Values(PictureShrinker::Shrink(in.data(), c.w, c.h, c.toW, c.toH)), c.out) << c.what;
    }
}

TEST(PictureShrinker, APlainPictureStaysPlainAtAnyRatio) {
    // A 1678-wide picture (as wide as the widest shipped one) into a 540-wide window's texture.
    std::vector<uint32_t> plain(size_t(1678) * 7, 0xC8A25AE0u);
    std::vector<uint8_t> in = Bytes(plain);
    std::vector<uint32_t> out = Values(PictureShrinker::Shrink(in.data(), 1678, 7, 839 / 3 * 2, 3));
    ASSERT_EQ(out.size(), size_t(839 / 3 * 2) * 3);
    for (uint32_t p : out) ASSERT_EQ(p, 0xC8A25AE0u);
}

} // namespace
