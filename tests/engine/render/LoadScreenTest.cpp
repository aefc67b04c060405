// The loading screen of Main.scene drawn offscreen: the background fills the screen, and the
// label's ink lies inside the label's rect, starting at its left edge and centred on its
// height, in Chinese glyphs of the serif face. The PNG is kept in the build folder
// (screenshots/loading_screen.png) for a person to look at.

#include "RenderFixture.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateReader.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/base/Utf8.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
using Json = nlohmann::json;

namespace {

// The scene's "LoadPanel" object, without the game's own components (an engine test knows
// only the engine's).
Json LoadPanelNode() {
    std::ifstream in(std::filesystem::path(QM_SOURCE_DIR) / "Assets/Scenes/Main.scene");
    std::stringstream text;
    text << in.rdbuf();
    Json scene = Json::parse(text.str());
    std::function<const Json*(const Json&)> find = [&](const Json& node) -> const Json* {
        if (node.is_object() && node.value("name", "") == "LoadPanel") return &node;
        if (node.is_object() && node.contains("children")) {
            for (const Json& c : node["children"]) {
                if (const Json* f = find(c)) return f;
            }
        }
        return nullptr;
    };
    const Json* found = nullptr;
    for (const Json& root : scene["objects"]) {
        if ((found = find(root))) break;
    }
    if (!found) return {};
    Json node = *found;
    std::function<void(Json&)> strip = [&](Json& n) {
        if (n.contains("components")) {
            Json kept = Json::array();
            for (const Json& c : n["components"]) {
                if (ComponentRegistry::Has(c["type"].get<std::string>())) kept.push_back(c);
            }
            n["components"] = kept;
        }
        if (n.contains("children")) {
            for (Json& c : n["children"]) strip(c);
        }
    };
    strip(node);
    return node;
}

class LoadScreen : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        UiComponents::Register();
    }
    // Draws and returns the frame as read back from its PNG.
    SDL_Surface* Shot(const std::string& name) {
        Draw();
        std::filesystem::path dir = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string path = (dir / name).string();
        std::string error;
        EXPECT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return argb;
    }
    static uint32_t At(SDL_Surface* s, int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
    }
};

TEST_F(LoadScreen, BackgroundAndLabelAreDrawnWhereTheLayoutPutsThem) {
    Json node = LoadPanelNode();
    ASSERT_FALSE(node.is_null()) << "Main.scene has no LoadPanel";
    GameObject* tmpl = TemplateReader::ReadTemplate(node.dump(), "Assets/Scenes/Main.scene");
    GameObject* panel = GameObject::Instantiate(tmpl, canvasObject->transform());
    Transform* textT = panel->transform()->Find("Panel/Text");
    ASSERT_NE(textT, nullptr);
    auto* label = textT->gameObject()->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    label->SetText("加载中......"); // as the typing leaves it at the end of each loop

    SDL_Surface* with = Shot("loading_screen.png");
    label->gameObject()->SetActive(false);
    SDL_Surface* without = Shot("loading_screen_no_label.png");
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);

    // The background is the loading picture over the whole screen, at its own size here.
    Sprite* picture = AssetLoader::LoadNow<Sprite>("Assets/HotUpDate/Sprites/LoadBackground.png");
    ASSERT_NE(picture, nullptr);
    for (auto [x, y] : {std::pair{5, 5}, {540, 300}, {1070, 1910}, {200, 1200}}) {
        const uint8_t* p = &picture->pixels()[(size_t(y) * picture->width() + x) * 4];
        uint32_t expected = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        EXPECT_TRUE(Near(At(with, x, y), expected, 2)) << x << "," << y;
    }

    // Where the label changed the frame: inside its rect only, starting at its left edge.
    Vector3 c[4];
    RT(label->gameObject())->GetWorldCorners(c);
    int left = int(c[0].x), right = int(c[2].x), top = 1920 - int(c[1].y), bottom = 1920 - int(c[0].y);
    int changed = 0, outside = 0;
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    for (int y = 0; y < 1920; ++y) {
        for (int x = 0; x < 1080; ++x) {
            if (Near(At(with, x, y), At(without, x, y), 8)) continue;
            ++changed;
            bool inside = x >= left && x < right && y >= top && y < bottom;
            if (!inside) ++outside;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    SDL_FreeSurface(with);
    SDL_FreeSurface(without);
    EXPECT_GT(changed, 1500);
    EXPECT_EQ(outside, 0);
    EXPECT_LE(x0 - left, 8); // aligned to the left edge
    EXPECT_NEAR((y0 + y1) / 2, (top + bottom) / 2, 14); // centred on the rect's height
    EXPECT_LT(y1 - y0, 70); // one line of 56-unit glyphs

    // In the serif face, which has these glyphs.
    EXPECT_EQ(FontLibrary::Regular().family, "Noto Serif CJK SC");
    TTF_Font* font = FontLibrary::Get(56, false);
    ASSERT_NE(font, nullptr);
    for (char32_t cp : Utf8::Decode("加载中.")) EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)));
}

class LoadScreenAtHalfSize : public LoadScreen {
protected:
    int WindowWidth() const override { return 540; }
    int WindowHeight() const override { return 960; }
};

TEST_F(LoadScreenAtHalfSize, IsTheSamePictureSmoothlyScaled) {
    GameObject* tmpl = TemplateReader::ReadTemplate(LoadPanelNode().dump(), "Assets/Scenes/Main.scene");
    GameObject::Instantiate(tmpl, canvasObject->transform());
    SDL_Surface* shot = Shot("loading_screen_540.png");
    ASSERT_NE(shot, nullptr);
    Sprite* picture = AssetLoader::LoadNow<Sprite>("Assets/HotUpDate/Sprites/LoadBackground.png");
    ASSERT_NE(picture, nullptr);
    // Away from the label and the seal, each pixel is the mean of the picture's 2 x 2 block
    // (filtered, not one pixel of four picked).
    int far = 0;
    for (int y = 0; y < 700; y += 7) {
        for (int x = 0; x < 540; x += 7) {
            int sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const uint8_t* p = &picture->pixels()[(size_t(2 * y + k / 2) * picture->width() + 2 * x + k % 2) * 4];
                for (int ch = 0; ch < 3; ++ch) sum[ch] += p[ch];
            }
            uint32_t mean = (uint32_t(sum[0] / 4) << 16) | (uint32_t(sum[1] / 4) << 8) | uint32_t(sum[2] / 4);
            far += Near(At(shot, x, y), mean, 12) ? 0 : 1;
        }
    }
    SDL_FreeSurface(shot);
    EXPECT_LT(far, 20);
}

} // namespace
