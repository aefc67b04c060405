// Pictures are read from their bytes (the format the bytes are in, whatever the name says) and
// decoded only when their pixels are first asked for: the size comes from the header.

#include "support/EngineTest.h"
#include "support/TinyPictures.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/PictureShrinker.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SpriteDecoderTest : public EngineTest {
protected:
    static std::unique_ptr<Sprite> Read(std::vector<uint8_t> bytes, const std::string& place = "Assets/Tiny.png") {
        return std::unique_ptr<Sprite>(SpriteDecoder::FromBytes(std::move(bytes), "Tiny", place));
    }
    static std::string LoadError(std::vector<uint8_t> bytes) {
        try {
            Read(std::move(bytes));
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
    static int ErrorLines() {
        int n = 0;
        for (const std::string& line : Debug::Lines()) n += line.rfind("ERROR ", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(SpriteDecoderTest, EachFormatTakesItsSizeFromTheBytesAndDecodesWhenFirstAsked) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"PNG", TinyPictures::Png()},
        {"lossless WebP", TinyPictures::WebP()},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Sprite> sprite = Read(c.bytes);
        EXPECT_EQ(sprite->width(), TinyPictures::kWidth) << c.what;
        EXPECT_EQ(sprite->height(), TinyPictures::kHeight) << c.what;
        EXPECT_FALSE(sprite->pixelsHeld()) << c.what << ": nothing is decoded before it is asked for";
        EXPECT_EQ(sprite->encoded(), c.bytes) << c.what;
        EXPECT_EQ(sprite->pixels(), TinyPictures::Rgba()) << c.what;
        EXPECT_TRUE(sprite->pixelsHeld()) << c.what;
        // Let go and asked again: decoded again from the kept bytes.
        EXPECT_TRUE(sprite->ReleasePixels()) << c.what;
        EXPECT_FALSE(sprite->pixelsHeld()) << c.what;
        EXPECT_EQ(sprite->pixels(), TinyPictures::Rgba()) << c.what;
    }
    // A sprite made from pixels has nothing to decode them from again: it keeps them.
    Sprite made("Made", TinyPictures::kWidth, TinyPictures::kHeight, TinyPictures::Rgba());
    EXPECT_FALSE(made.ReleasePixels());
    EXPECT_EQ(made.pixels(), TinyPictures::Rgba());
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(SpriteDecoderTest, APictureDecodedAheadOnAnotherThreadGivesTheSamePixels) {
    std::unique_ptr<Sprite> ahead = Read(TinyPictures::WebP());
    ahead->DecodeAhead();
    ahead->DecodeAhead(); // asked twice: one decode
    EXPECT_EQ(ahead->pixels(), TinyPictures::Rgba());
    EXPECT_TRUE(ahead->ReleasePixels());
    EXPECT_EQ(ahead->pixels(), TinyPictures::Rgba()) << "decoded again on the main thread";

    std::vector<uint8_t> cut = TinyPictures::WebP();
    cut.resize(30);
    std::unique_ptr<Sprite> broken = Read(cut, "Assets/Broken.png");
    broken->DecodeAhead();
    EXPECT_TRUE(broken->pixels().empty());
    EXPECT_FALSE(broken->hasPixels());
    ASSERT_EQ(ErrorLines(), 1);
    EXPECT_NE(Debug::Lines().front().find("Assets/Broken.png: "), std::string::npos) << Debug::Lines().front();
    // A sprite dropped while its decode is still running waits for it.
    Read(TinyPictures::Png())->DecodeAhead();
}

// Decoded ahead for a window that draws it at half size, the worker also makes the picture at
// that size (what the window's texture is made from), hands it over once, and keeps the
// picture itself; it tells whether the picture is opaque as a scan of the pixels does.
TEST_F(SpriteDecoderTest, APictureDecodedAheadAtAScaleHandsOverThePictureAtThatSizeOnce) {
    struct Case {
        const char* name;
        bool opaque;
    };
    for (const Case& c : {Case{"Seal.png", false}, Case{"Background.png", true}}) {
        const fs::path file = fs::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Sprites" / c.name;
        std::unique_ptr<Sprite> ahead(SpriteDecoder::FromFile(file, c.name, c.name));
        std::unique_ptr<Sprite> now(SpriteDecoder::FromFile(file, c.name, c.name));
        const int w = ahead->width(), h = ahead->height();
        const int halfW = int(std::lround(w * 0.5f)), halfH = int(std::lround(h * 0.5f));
        ahead->DecodeAhead(0.5f);
        EXPECT_TRUE(ahead->TakeScaled(halfW + 1, halfH).empty()) << c.name << ": another size is not made";
        EXPECT_EQ(ahead->TakeScaled(halfW, halfH), PictureShrinker::Shrink(now->pixels().data(), w, h, halfW, halfH))
            << c.name;
        EXPECT_TRUE(ahead->TakeScaled(halfW, halfH).empty()) << c.name << ": handed over once";
        EXPECT_EQ(ahead->pixels(), now->pixels()) << c.name;
        EXPECT_EQ(ahead->opaque(), c.opaque) << c.name;
        EXPECT_EQ(now->opaque(), c.opaque) << c.name;

        // At full size nothing smaller is made.
        std::unique_ptr<Sprite> full(SpriteDecoder::FromFile(file, c.name, c.name));
        full->DecodeAhead(1.0f);
        EXPECT_TRUE(full->TakeScaled(w, h).empty()) << c.name;
        EXPECT_EQ(full->opaque(), c.opaque) << c.name;
    }
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(SpriteDecoderTest, EveryShippedPictureSaysInItsHeaderTheSizeItDecodesTo) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QM_SOURCE_DIR) / "Assets")) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        std::unique_ptr<Sprite> sprite(SpriteDecoder::FromFile(entry.path(), "shipped", entry.path().string()));
        ASSERT_FALSE(sprite->pixelsHeld()) << entry.path();
        // A size misread from the header would not match the decoded picture: no pixels and an error.
        EXPECT_EQ(sprite->pixels().size(), size_t(sprite->width()) * size_t(sprite->height()) * 4) << entry.path();
    }
    EXPECT_GT(pictures, 100);
    EXPECT_EQ(ErrorLines(), 0) << (Debug::Lines().empty() ? "" : Debug::Lines().front());
}

TEST_F(SpriteDecoderTest, ShippedPicturesDecodeToWhatSdlsOwnConverterMakesOfThem) {
    // Lossy WebP without alpha (decoded as RGB), lossy with alpha, lossless.
    for (const char* name : {"Background.png", "CardFace.png", "Seal.png"}) {
        const fs::path file = fs::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Sprites" / name;
        std::unique_ptr<Sprite> sprite(SpriteDecoder::FromFile(file, name, name));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << name;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr) << name;
        std::vector<uint8_t> expected;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            expected.insert(expected.end(), row, row + rgba->w * 4);
        }
        EXPECT_EQ(sprite->width(), rgba->w) << name;
        SDL_FreeSurface(rgba);
        EXPECT_TRUE(sprite->pixels() == expected) << name;
    }
}

TEST_F(SpriteDecoderTest, BytesOfNoPictureOfAnotherFormatOrTooLargeAreRefusedWhenLoaded) {
    std::vector<uint8_t> hugeWebP = TinyPictures::WebP();
    // A lossless header that says 16384 x 2 pixels.
    hugeWebP[21] = 0xFF;
    hugeWebP[22] = 0x7F;
    std::vector<uint8_t> hugePng = TinyPictures::Png();
    hugePng[17] = 0x01; // 65539 pixels wide
    std::vector<uint8_t> emptyPng = TinyPictures::Png();
    emptyPng[19] = 0x00; // 0 pixels wide
    // A BMP whose header says 30000 x 30000 pixels: only formats whose size is checked first are read.
    std::vector<uint8_t> bmp = TinyPictures::Written(TinyPictures::Rgba(), TinyPictures::kWidth, TinyPictures::kHeight,
                                                     TinyPictures::Format::Bmp);
    bmp[18] = 0x30;
    bmp[19] = 0x75;
    bmp[22] = 0x30;
    bmp[23] = 0x75;
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, "Assets/Tiny.png: not a readable picture"},
        {TinyPictures::Written(TinyPictures::Rgba(), TinyPictures::kWidth, TinyPictures::kHeight,
                               TinyPictures::Format::Bmp),
         "Assets/Tiny.png: not a readable picture (neither PNG nor WebP)"},
        {bmp, "Assets/Tiny.png: not a readable picture (neither PNG nor WebP)"},
        {{}, "Assets/Tiny.png: not a readable picture"},
        {hugeWebP, "Assets/Tiny.png: the picture is 16384 x 2 pixels; at most 8192 pixels a side are read"},
        {hugePng, "Assets/Tiny.png: the picture is 65539 x 2 pixels; at most 8192 pixels a side are read"},
        {emptyPng, "Assets/Tiny.png: the picture has no pixels"},
    };
    for (const auto& [bytes, expected] : cases) {
        std::string error = LoadError(bytes);
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

TEST_F(SpriteDecoderTest, AHeaderWhosePixelsDoNotDecodeGivesNoPixelsAndOneErrorNamingThePicture) {
    std::vector<uint8_t> cut = TinyPictures::WebP();
    cut.resize(30); // the header whole, the picture's data cut off
    std::vector<uint8_t> lying = TinyPictures::Png();
    lying[23] = 0x03; // the header says 3 x 3; the data holds two rows
    for (const auto& bytes : {cut, lying}) {
        Debug::ClearLines();
        std::unique_ptr<Sprite> sprite = Read(bytes, "Assets/Broken.png");
        EXPECT_EQ(sprite->width(), 3);
        EXPECT_TRUE(sprite->pixels().empty());
        EXPECT_TRUE(sprite->pixels().empty());
        ASSERT_EQ(ErrorLines(), 1) << "logged once, not at every draw";
        EXPECT_NE(Debug::Lines().front().find("Assets/Broken.png: "), std::string::npos) << Debug::Lines().front();
    }
}

} // namespace
