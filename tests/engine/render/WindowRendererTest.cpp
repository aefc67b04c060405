// The window path (SDL's renderer on a window; here SDL's dummy display, so no screen is
// needed) draws the same picture as the offscreen path, and its screenshots read the window.

#include "RenderFixture.h"

#include "engine/assets/SpriteDecoder.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

class WindowRenderer : public RenderFixture {
protected:
    int WindowWidth() const override { return 540; }
    int WindowHeight() const override { return 960; }
};

// A renderer on a window of SDL's dummy display; nullptr when none can be made here.
std::unique_ptr<Renderer> MakeWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RendererOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    try {
        return std::make_unique<Renderer>(options);
    } catch (const std::exception&) {
        return nullptr;
    }
}

SDL_Surface* LoadArgb(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

TEST_F(WindowRenderer, DrawsWhatTheOffscreenPathDraws) {
    MakeImage("Paper", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0xF2E8D5));
    Image* seal = MakeImage("Seal", nullptr, {-200, 300}, {300, 300});
    seal->SetSprite(MakeSprite(64, 64, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xB4372BFFu : 0xC8A25A80u; }));
    Image* bar = MakeImage("Bar", nullptr, {200, 300}, {400, 60}, Color::FromHex(0x4F7D6A));
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.5f);
    auto* label = Make("Text", nullptr, {0, -200}, {900, 200})->AddComponent<Text>();
    label->SetText("天子坐明堂");
    label->SetFontSize(72);
    label->SetColor(Color::FromHex(0x2A2522));
    label->SetAlignment(TextAnchor::MiddleCenter);

    std::filesystem::path dir = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string offscreenPath = (dir / "path_offscreen.png").string();
    std::string windowPath = (dir / "path_window.png").string();
    Draw();
    ASSERT_TRUE(renderer->SaveScreenshot(offscreenPath));

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RendererOptions options;
    options.width = 540;
    options.height = 960;
    options.vsync = false;
    std::unique_ptr<Renderer> window;
    try {
        window = std::make_unique<Renderer>(options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no window possible here: " << e.what();
    }
    ASSERT_FALSE(window->headless());
    window->DrawFrame();
    std::string error;
    ASSERT_TRUE(window->SaveScreenshot(windowPath, &error)) << error;
    window.reset();

    SDL_Surface* a = LoadArgb(offscreenPath);
    SDL_Surface* b = LoadArgb(windowPath);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    // The two paths filter scaled pictures and blend edges a little differently; the picture
    // is the same: nearly every pixel within a few levels, none far off over a large area.
    long total = 0;
    int far = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int d = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                d = std::max(d, std::abs(int((ra[x] >> shift) & 0xFF) - int((rb[x] >> shift) & 0xFF)));
            }
            total += d;
            far += d > 60 ? 1 : 0;
        }
    }
    int pixels = a->w * a->h;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    EXPECT_LT(double(total) / double(pixels), 2.0);
    EXPECT_LT(far, pixels / 200);
}

// A picture's texture is no larger than the picture is drawn: the shipped 1080 x 1920 background
// fills the canvas, so a 540 x 960 window draws it at half size from a texture of half size, made
// again at full size (from its kept bytes: the decoded pixels went at the first upload) once the
// window grows, and never larger than the picture. A small picture stretched to twice its size on
// the canvas is drawn at its own size in the half-size window, and keeps it.
TEST_F(WindowRenderer, APictureGetsATextureOfTheSizeItIsDrawnAtAndALargerOneWhenTheWindowGrows) {
    std::filesystem::path file = std::filesystem::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Sprites/Background.png";
    std::unique_ptr<Sprite> background(SpriteDecoder::FromFile(file, "Background", file.string()));
    ASSERT_EQ(background->width(), 1080);
    ASSERT_EQ(background->height(), 1920);
    MakeImage("Background", nullptr, {0, 0}, {1080, 1920})->SetSprite(background.get());
    Sprite* seal = MakeSprite(50, 40, [](int x, int) { return x < 25 ? 0xB4372BFFu : 0x2A2522FFu; });
    MakeImage("Seal", nullptr, {0, -600}, {100, 80})->SetSprite(seal);

    std::unique_ptr<Renderer> window = MakeWindow(540, 960);
    if (!window) GTEST_SKIP() << "no window possible here";
    SDL_Window* sdlWindow = SDL_GetWindowFromID(window->windowId());
    ASSERT_NE(sdlWindow, nullptr);
    auto textureOf = [&](const Sprite& sprite) {
        std::pair<int, int> size;
        window->PictureTextureSize(sprite, &size.first, &size.second);
        return size;
    };
    struct Step {
        int w, h;
        std::pair<int, int> background, seal;
    };
    const Step steps[] = {
        {540, 960, {540, 960}, {50, 40}}, // half size; the stretched seal at its own
        {810, 1440, {810, 1440}, {50, 40}}, // grown: made again larger
        {600, 1066, {810, 1440}, {50, 40}}, // shrunk: the larger texture serves
        {1080, 1920, {1080, 1920}, {50, 40}}, // the canvas size: the picture's own
        {1620, 2880, {1080, 1920}, {50, 40}}, // larger still: never above the picture's
    };
    for (const Step& step : steps) {
        SDL_SetWindowSize(sdlWindow, step.w, step.h);
        window->Invalidate();
        window->DrawFrame();
        ASSERT_EQ(window->outputWidth(), step.w) << "the dummy display did not resize the window";
        EXPECT_EQ(textureOf(*background), step.background) << step.w << "x" << step.h;
        EXPECT_EQ(textureOf(*seal), step.seal) << step.w << "x" << step.h;
        EXPECT_FALSE(background->pixelsHeld()) << "the decoded pixels stay after the upload";
        // Drawn from it: the seal's two halves (window pixels, y up).
        float k = std::min(float(step.w) / 1080.0f, float(step.h) / 1920.0f);
        int y = static_cast<int>(float(step.h) * 0.5f - 600.0f * k);
        auto rgb = [](Color c) {
            return (uint32_t(std::lround(c.r * 255)) << 16) | (uint32_t(std::lround(c.g * 255)) << 8) |
                   uint32_t(std::lround(c.b * 255));
        };
        EXPECT_TRUE(Near(rgb(window->ReadPixel(static_cast<int>(float(step.w) * 0.5f - 25 * k), y)), 0xB4372B));
        EXPECT_TRUE(Near(rgb(window->ReadPixel(static_cast<int>(float(step.w) * 0.5f + 25 * k), y)), 0x2A2522));
    }
}

// The pictures of a screen about to open are decoded ahead, and shrunk to the window's texture
// size, on a worker: the window shows them as it shows pictures decoded at their first draw.
// A picture drawn at two scales in one frame (a panel shown as it is and stretched) gets the
// larger texture; the pixels go once the frame is drawn.
TEST_F(WindowRenderer, PicturesDecodedAheadOrDrawnTwiceInAFrameShowAsPicturesDecodedAtTheirDraw) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Sprites";
    auto read = [&](const char* name) {
        return std::unique_ptr<Sprite>(SpriteDecoder::FromFile(dir / name, name, (dir / name).string()));
    };
    std::unique_ptr<Sprite> background = read("Background.png"), seal = read("Seal.png");
    Image* backgroundImage = MakeImage("Background", nullptr, {0, 0}, {1080, 1920});
    Image* sealImage = MakeImage("Seal", nullptr, {-200, 300}, {160, 160});
    Image* stretched = MakeImage("Stretched", nullptr, {200, -300}, {400, 400});
    backgroundImage->SetSprite(background.get());
    sealImage->SetSprite(seal.get());
    stretched->SetSprite(seal.get());

    std::unique_ptr<Renderer> window = MakeWindow(540, 960);
    if (!window) GTEST_SKIP() << "no window possible here";
    auto frame = [&] {
        window->Invalidate();
        window->DrawFrame();
        std::vector<uint32_t> samples;
        for (int y = 5; y < 960; y += 37) {
            for (int x = 3; x < 540; x += 29) {
                Color c = window->ReadPixel(x, y);
                samples.push_back((uint32_t(std::lround(c.r * 255)) << 16) | (uint32_t(std::lround(c.g * 255)) << 8) |
                                  uint32_t(std::lround(c.b * 255)));
            }
        }
        return samples;
    };
    const std::vector<uint32_t> atTheirDraw = frame();
    std::pair<int, int> sealTexture;
    window->PictureTextureSize(*seal, &sealTexture.first, &sealTexture.second);
    EXPECT_EQ(sealTexture, std::make_pair(160, 160)) << "the stretched seal's texture is the picture's own size";
    EXPECT_FALSE(seal->pixelsHeld());
    EXPECT_FALSE(background->pixelsHeld());

    // The same pictures anew, decoded ahead at the window's scale.
    std::unique_ptr<Sprite> backgroundAhead = read("Background.png"), sealAhead = read("Seal.png");
    const float scale = Renderer::PictureScale(540, 960);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    backgroundAhead->DecodeAhead(scale);
    sealAhead->DecodeAhead(scale);
    backgroundImage->SetSprite(backgroundAhead.get());
    sealImage->SetSprite(sealAhead.get());
    stretched->SetSprite(sealAhead.get());
    EXPECT_EQ(frame(), atTheirDraw);
    std::pair<int, int> backgroundTexture;
    window->PictureTextureSize(*backgroundAhead, &backgroundTexture.first, &backgroundTexture.second);
    EXPECT_EQ(backgroundTexture, std::make_pair(540, 960));
    EXPECT_FALSE(backgroundAhead->pixelsHeld());
    EXPECT_FALSE(sealAhead->pixelsHeld());
}

} // namespace
