// A picture is decoded when it is first drawn: one loaded but never drawn (behind an inactive
// object, as many pictures of a screen are) holds only its file's bytes.

#include "RenderFixture.h"
#include "support/TinyPictures.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/SpriteDecoder.h"

#include <filesystem>
#include <fstream>
#include <memory>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class EncodedSpriteDrawing : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        root = fs::temp_directory_path() / ("qm_lazy_sprites_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Assets");
        AssetAddress::SetRoot(root);
    }
    void TearDown() override {
        RenderFixture::TearDown();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root;
};

TEST_F(EncodedSpriteDrawing, APictureLoadedButNotDrawnHoldsNoPixelsAndItsFirstDrawDecodesIt) {
    // The same WebP picture under two addresses (as the shipped pictures, WebP under .png names).
    Write("Assets/Shown.png", TinyPictures::WebP());
    Write("Assets/Hidden.png", TinyPictures::WebP());
    Sprite* shown = AssetLoader::LoadNow<Sprite>("Assets/Shown.png");
    Sprite* hidden = AssetLoader::LoadNow<Sprite>("Assets/Hidden.png");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(shown->width(), 3);
    EXPECT_EQ(shown->height(), 2);
    EXPECT_FALSE(shown->pixelsHeld());
    EXPECT_FALSE(hidden->pixelsHeld());

    MakeImage("Paper", nullptr, {0, 0}, {1080, 1920}, Color::White());
    // Three picture pixels a row, each drawn 100 x 100 canvas units.
    MakeImage("Shown", nullptr, {0, 0}, {300, 200})->SetSprite(shown);
    GameObject* closed = Make("Closed");
    MakeImage("Hidden", closed, {0, 0}, {300, 200})->SetSprite(hidden);
    closed->SetActive(false);
    Draw();
    Draw();

    // The window is 1080 x 1920 with the picture in its middle: its top-left pixel at 390, 860.
    struct Expect {
        int x, y;
        uint32_t rgb;
    };
    const Expect expected[] = {
        {0, 0, 0xFF0000}, // red
        {1, 0, 0x7FFF7F}, // half-clear green over the white paper
        {2, 0, 0xFFFFFF}, // clear
        {0, 1, 0x123456}, // slate
        {1, 1, 0xFFFFFF}, // a quarter of white over white
        {2, 1, 0x000000}, // black
    };
    for (const Expect& e : expected) {
        uint32_t got = PixelAt(390 + e.x * 100 + 50, 860 + e.y * 100 + 50);
        EXPECT_TRUE(Near(got, e.rgb, 2)) << e.x << "," << e.y << ": " << std::hex << got;
    }
    EXPECT_FALSE(hidden->pixelsHeld()) << "a picture never drawn is never decoded";
    EXPECT_EQ(hidden->encoded().size(), TinyPictures::WebP().size());
    // The renderer keeps its own copy; the decoded pixels went once it had it.
    EXPECT_FALSE(shown->pixelsHeld());

    // Shown later: decoded at that first draw.
    closed->SetActive(true);
    GameObject::Find("Shown")->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(PixelAt(390 + 50, 860 + 150), 0x123456, 2)) << std::hex << PixelAt(440, 910);
    EXPECT_EQ(hidden->pixels(), TinyPictures::Rgba());
}

// A PNG of side x side pixels of one colour (0xRRGGBB), as a file's bytes.
std::vector<uint8_t> PlainPng(int side, uint32_t rgb) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(rgb >> 16);
        rgba[i + 1] = uint8_t(rgb >> 8);
        rgba[i + 2] = uint8_t(rgb);
        rgba[i + 3] = 0xFF;
    }
    return TinyPictures::Written(std::move(rgba), side, side, TinyPictures::Format::Png);
}

TEST_F(EncodedSpriteDrawing, PicturesShownLongestAgoGiveUpTheirRoomAndAreDecodedAgainWhenShownAgain) {
    // Four pictures of 16 MB decoded each, more than the renderer keeps at once.
    const uint32_t colours[] = {0xB4372B, 0x4F7D6A, 0xC8A25A, 0x2A2522};
    std::vector<std::unique_ptr<Sprite>> pictures;
    for (uint32_t c : colours) {
        pictures.emplace_back(SpriteDecoder::FromBytes(PlainPng(2048, c), "Plain", "Assets/Plain.png"));
    }
    Sprite* kept = MakeSprite(4, 4, [](int, int) { return 0x3366CCFFu; }); // made from pixels
    Image* big = MakeImage("Big", nullptr, {0, 0}, {1080, 1920});
    Image* small = MakeImage("Small", nullptr, {0, 0}, {100, 100});
    small->SetSprite(kept);
    // Each shown in turn, then the first ones again: those let go are decoded again.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            big->SetSprite(pictures[i].get());
            Draw();
            EXPECT_EQ(PixelAt(100, 100), colours[i]) << round << "/" << i;
            EXPECT_EQ(PixelAt(540, 960), 0x3366CCu) << round << "/" << i;
        }
    }
    // All four in one frame, past what is kept: none of a frame's own pictures is let go.
    GameObject* all = Make("Quarters", nullptr, {0, 0}, {1080, 1920});
    for (int i = 0; i < 4; ++i) {
        Image* quarter = MakeImage("Quarter", all, {float(i % 2) * 540 - 270, float(i / 2) * 960 - 480}, {540, 960});
        quarter->SetSprite(pictures[size_t(i)].get());
    }
    big->gameObject()->SetActive(false);
    small->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(PixelAt(100, 1500), colours[0]);
    EXPECT_EQ(PixelAt(900, 1500), colours[1]);
    EXPECT_EQ(PixelAt(100, 400), colours[2]);
    EXPECT_EQ(PixelAt(900, 400), colours[3]);
    small->gameObject()->SetActive(true);
    all->SetActive(false);
    Draw();
    EXPECT_EQ(PixelAt(540, 960), 0x3366CCu) << "a picture made from pixels keeps them";
}

} // namespace
