// A picture is decoded when it is first drawn: one loaded but never drawn (behind an inactive
// object, as many pictures of a screen are) holds only its file's bytes.

#include "RenderFixture.h"
#include "support/TinyPictures.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetLoader.h"

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class EncodedSpriteDrawing : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        root = fs::temp_directory_path() /
               ("qm_lazy_sprites_" + std::to_string(getpid()) + "_" +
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

} // namespace
