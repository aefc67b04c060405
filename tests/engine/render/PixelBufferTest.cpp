// Pictures resampled to the size they are drawn at: exact at their own size, averaged when
// shrunk, never taking pixels from beside the region asked for.

#include <gtest/gtest.h>

#include "engine/render/PixelBuffer.h"

#include <vector>

using namespace engine;

namespace {

// A w x h picture from 0xRRGGBBAA values, row by row.
PixelBuffer Picture(int w, int h, const std::vector<uint32_t>& rgba) {
    std::vector<uint8_t> bytes;
    for (uint32_t c : rgba) {
        bytes.push_back(uint8_t(c >> 24));
        bytes.push_back(uint8_t(c >> 16));
        bytes.push_back(uint8_t(c >> 8));
        bytes.push_back(uint8_t(c));
    }
    return PixelBuffer::FromStraightRgba(bytes.data(), w, h);
}

TEST(PixelBuffer, StoresPremultipliedPixelsAndKnowsWhenItIsOpaque) {
    PixelBuffer p = Picture(2, 1, {0xFF000080u, 0x00FF00FFu});
    EXPECT_EQ(p.row(0)[0], 0x80800000u); // half-transparent red: the colour scaled by its alpha
    EXPECT_EQ(p.row(0)[1], 0xFF00FF00u);
    EXPECT_FALSE(p.opaque());
    EXPECT_TRUE(Picture(1, 1, {0x123456FFu}).opaque());
}

TEST(PixelBuffer, SameSizeIsAnExactCopyAndHalvingAverages) {
    PixelBuffer p = Picture(
        4, 2, {0xFF0000FFu, 0xFF0000FFu, 0x0000FFFFu, 0x0000FFFFu, 0xFF0000FFu, 0xFF0000FFu, 0x0000FFFFu, 0x0000FFFFu});
    PixelBuffer same = p.Resampled(0, 0, 4, 2, 4, 2);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(same.row(1)[x], p.row(1)[x]);
    PixelBuffer half = p.Resampled(0, 0, 4, 2, 2, 1);
    EXPECT_EQ(half.row(0)[0], 0xFFFF0000u); // a red 2 x 2 block stays red
    EXPECT_EQ(half.row(0)[1], 0xFF0000FFu);
    EXPECT_TRUE(half.opaque());
    PixelBuffer one = p.Resampled(0, 0, 4, 2, 1, 1);
    uint32_t mixed = one.row(0)[0];
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 2); // red and blue met halfway
    EXPECT_NEAR(int(mixed & 0xFF), 128, 2);
}

TEST(PixelBuffer, RegionTakesNothingFromBesideIt) {
    // A white middle column between black ones, stretched: no grey creeps in at the edges.
    PixelBuffer p = Picture(3, 1, {0x000000FFu, 0xFFFFFFFFu, 0x000000FFu});
    PixelBuffer middle = p.Resampled(1, 0, 1, 1, 40, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 40; ++x) EXPECT_EQ(middle.row(y)[x], 0xFFFFFFFFu) << x;
    }
    // A region reaching past the picture (a border wider than its sprite) stays inside it.
    PixelBuffer past = p.Resampled(2.5f, 0, 4, 1, 5, 1);
    EXPECT_EQ(past.width(), 5);
    EXPECT_EQ(past.row(0)[4], 0xFF000000u);
    EXPECT_TRUE(p.Resampled(0, 0, 3, 1, 0, 0).empty());
}

} // namespace
