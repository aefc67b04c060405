// Labels: the Chinese font is found and has the glyphs; text is drawn where its alignment puts
// it (checked on a PNG written offscreen, read back); different characters rasterise
// differently (no boxes); and unchanged text is not rasterised again.

#include "RenderFixture.h"

#include "engine/render/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/base/Utf8.h"

#include <SDL_image.h>

#include <filesystem>

using namespace engine;

namespace {

constexpr uint32_t kPaper = 0xF2E8D5;
constexpr uint32_t kInk = 0x2A2522;

bool Inked(uint32_t p) {
    // Anything clearly darker than the paper.
    int r = int(p >> 16), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    return r + g + b < 3 * 150;
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive, window pixels from the top-left
    bool empty() const { return x1 < 0; }
    int cx() const { return (x0 + x1) / 2; }
    int cy() const { return (y0 + y1) / 2; }
};

Box InkBox(SDL_Surface* s) {
    Box b;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if (!Inked(row[x] & 0xFFFFFF)) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    }
    SDL_FreeSurface(argb);
    return b;
}

class TextDrawing : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeImage("Paper", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(kPaper));
    }
    Text* MakeLabel(const std::string& text, Vector2 pos, Vector2 size, TextAnchor anchor, int fontSize = 56) {
        auto* label = Make("Text", nullptr, pos, size)->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        label->SetColor(Color::FromHex(kInk));
        label->SetAlignment(anchor);
        return label;
    }
    // Draws a frame, writes it as a PNG and reads it back, as a person looking at the file would see it.
    SDL_Surface* Screenshot(const std::string& name) {
        Draw();
        std::filesystem::path dir = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string path = (dir / name).string();
        std::string error;
        EXPECT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
        SDL_Surface* s = IMG_Load(path.c_str());
        EXPECT_NE(s, nullptr) << IMG_GetError();
        return s;
    }
    // The ink of one label drawn alone, as a mask of the label's box.
    std::vector<bool> InkMask(Text* label, int x0, int y0, int w, int h) {
        Draw();
        std::vector<bool> mask;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) mask.push_back(Inked(PixelAt(x, y)));
        }
        (void)label;
        return mask;
    }
};

TEST_F(TextDrawing, FontCoversTheGamesChineseText) {
    const FontLibrary::Face& face = FontLibrary::Regular();
    ASSERT_FALSE(face.file.empty()) << "no Chinese font found";
    // Debian's fonts-noto-cjk is what the game is made for; the SC face of its collection.
    EXPECT_EQ(face.family, "Noto Serif CJK SC") << face.file;
    TTF_Font* font = FontLibrary::Get(56, false);
    ASSERT_NE(font, nullptr);
    for (char32_t cp : Utf8::Decode("加载中请左右滑动做出选择！，。「」……天子坐明堂0123456789+-")) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) << "U+" << std::hex << uint32_t(cp);
    }
    ASSERT_NE(FontLibrary::Get(56, true), nullptr);
}

struct PlaceCase {
    TextAnchor anchor;
    // Where the ink must sit in the label's box (window pixels): 0 near the start edge, 1 the
    // middle, 2 near the end edge, across and down.
    int across, down;
};

class LabelPlacement : public TextDrawing, public testing::WithParamInterface<PlaceCase> {};

TEST_P(LabelPlacement, InkLiesWhereTheAlignmentPutsIt) {
    const PlaceCase& c = GetParam();
    // The label's box spans 140..940 across and 760..1160 down.
    MakeLabel("天子坐明堂", {0, 0}, {800, 400}, c.anchor);
    SDL_Surface* shot = Screenshot("label_" + std::to_string(static_cast<int>(c.anchor)) + ".png");
    ASSERT_NE(shot, nullptr);
    Box b = InkBox(shot);
    SDL_FreeSurface(shot);
    ASSERT_FALSE(b.empty());
    // Five glyphs of 56 pixels: about 280 wide, under 80 high, all inside the box.
    EXPECT_NEAR(b.x1 - b.x0, 280, 30);
    EXPECT_LT(b.y1 - b.y0, 80);
    EXPECT_GE(b.x0, 140);
    EXPECT_LE(b.x1, 940);
    EXPECT_GE(b.y0, 760);
    EXPECT_LE(b.y1, 1160);
    auto expectAt = [](int value, int start, int end, int where, int slack, const char* axis) {
        if (where == 0) {
            EXPECT_LE(value - start, slack) << axis << " should start at the box's edge";
        } else if (where == 1) {
            EXPECT_NEAR(value, (start + end) / 2, slack) << axis << " should be centred";
        } else {
            EXPECT_LE(end - value, slack) << axis << " should end at the box's edge";
        }
    };
    expectAt(c.across == 0 ? b.x0 : c.across == 1 ? b.cx() : b.x1, 140, 940, c.across, 12, "across");
    expectAt(c.down == 0 ? b.y0 : c.down == 1 ? b.cy() : b.y1, 760, 1160, c.down, 24, "down");
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, LabelPlacement,
    testing::Values(PlaceCase{TextAnchor::UpperLeft, 0, 0}, PlaceCase{TextAnchor::UpperCenter, 1, 0},
                    PlaceCase{TextAnchor::MiddleCenter, 1, 1}, PlaceCase{TextAnchor::MiddleRight, 2, 1},
                    PlaceCase{TextAnchor::LowerLeft, 0, 2}, PlaceCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextDrawing, DifferentCharactersAreDifferentGlyphsNotBoxes) {
    Text* label = MakeLabel("天", {0, 0}, {200, 200}, TextAnchor::MiddleCenter, 96);
    std::vector<std::vector<bool>> masks;
    for (const char* ch : {"天", "地", "人", "和"}) {
        label->SetText(ch);
        masks.push_back(InkMask(label, 440, 860, 200, 200));
    }
    for (size_t i = 0; i < masks.size(); ++i) {
        int ink = 0;
        for (bool b : masks[i]) ink += b;
        EXPECT_GT(ink, 300) << "character " << i << " drew almost nothing";
        for (size_t j = i + 1; j < masks.size(); ++j) {
            int differ = 0;
            for (size_t k = 0; k < masks[i].size(); ++k) differ += masks[i][k] != masks[j][k];
            EXPECT_GT(differ, ink / 4) << "characters " << i << " and " << j << " look alike";
        }
    }
}

TEST_F(TextDrawing, LongTextWrapsIntoLinesInsideItsWidth) {
    MakeLabel("臣闻求木之长者，必固其根本；欲流之远者，必浚其泉源。", {0, 0}, {400, 800}, TextAnchor::UpperLeft, 40);
    SDL_Surface* shot = Screenshot("wrapped.png");
    ASSERT_NE(shot, nullptr);
    Box b = InkBox(shot);
    SDL_FreeSurface(shot);
    // 25 characters of 40 pixels in a 400 pixel column: three lines.
    EXPECT_GE(b.x0, 340);
    EXPECT_LE(b.x1, 740 + 40); // punctuation may hang
    EXPECT_GT(b.y1 - b.y0, 2 * 40);
    EXPECT_LT(b.y1 - b.y0, 4 * 60);
}

TEST_F(TextDrawing, RichTextColoursItsRunsAndBoldAddsInk) {
    auto* label = Make("Count", nullptr, {0, 0}, {600, 200})->AddComponent<RichText>();
    label->SetFontSize(96);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::FromHex(kInk));
    label->SetText("<color=#B4372B>朱</color>墨");
    Draw();
    auto reddish = [](uint32_t p) { return int(p >> 16) > 150 && int((p >> 8) & 0xFF) < 110; };
    int red = Count(reddish);
    int inkLeft = Count(Inked, 0, 0, 540, 1920);
    int inkRight = Count(Inked, 540, 0, 1080, 1920);
    EXPECT_GT(red, 300); // the first character in vermilion
    EXPECT_GT(inkRight, 300); // the second in ink
    EXPECT_LT(inkLeft, inkRight); // and the vermilion one is not ink
    label->SetText("墨");
    Draw();
    int regular = Count(Inked);
    label->SetBold(true);
    Draw();
    EXPECT_GT(Count(Inked), regular);
}

TEST_F(TextDrawing, UnchangedTextIsNotRasterisedAgain) {
    Text* label = MakeLabel("加载中", {0, 0}, {800, 200}, TextAnchor::MiddleCenter);
    Text* other = MakeLabel("甲", {0, 300}, {800, 200}, TextAnchor::MiddleCenter);
    Draw();
    uint64_t base = renderer->textRasterizations();
    EXPECT_EQ(base, 2u);
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(renderer->textRasterizations(), base);

    // Colour, alpha, alignment and position are applied when drawing.
    label->SetColor(Color::FromHex(0xB4372B, 0.5f));
    label->SetAlignment(TextAnchor::UpperLeft);
    label->transform()->SetLocalPosition({10, 20, 0});
    Draw();
    EXPECT_EQ(renderer->textRasterizations(), base);

    // A change of what the pixels are rasterises that label alone, once.
    label->SetText("加载中.");
    Draw();
    Draw();
    EXPECT_EQ(renderer->textRasterizations(), base + 1);
    label->SetText("加载中."); // the same text again is no change
    label->SetFontSize(40);
    Draw();
    EXPECT_EQ(renderer->textRasterizations(), base + 2);
    label->SetBold(true);
    Draw();
    EXPECT_EQ(renderer->textRasterizations(), base + 3);
    // A wrapping label's width is its wrap width; a non-wrapping one's is not.
    RT(label->gameObject())->SetSizeDelta({600, 200});
    Draw();
    EXPECT_EQ(renderer->textRasterizations(), base + 4);
    other->SetWrap(false);
    Draw();
    RT(other->gameObject())->SetSizeDelta({500, 200});
    Draw();
    EXPECT_EQ(renderer->textRasterizations(), base + 5);
}

// Each font file is opened once and resized: labels of many sizes and both weights, drawn in
// turns, each come out at their own size.
TEST_F(TextDrawing, OneOpenFontServesEverySizeAndWeight) {
    FontLibrary::CloseAll();
    struct Sized {
        int size;
        bool bold;
        Text* label = nullptr;
        int width = 0;
    };
    std::vector<Sized> sizes{{24, false}, {56, true}, {40, false}, {90, true}, {56, false}};
    float y = 800;
    for (auto& s : sizes) {
        s.label = MakeLabel("天子坐明堂", {0, y}, {1000, 120}, TextAnchor::MiddleLeft, s.size);
        s.label->SetBold(s.bold);
        y -= 330;
    }
    SDL_Surface* all = Screenshot("labels_sizes.png");
    ASSERT_NE(all, nullptr);
    std::vector<int> together;
    for (const auto& s : sizes) {
        int top = 960 - int(s.label->transform()->localPosition().y) - 60;
        SDL_Rect band{0, top, 1080, 120};
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, band.w, band.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_BlitSurface(all, &band, part, nullptr);
        Box b = InkBox(part);
        SDL_FreeSurface(part);
        ASSERT_FALSE(b.empty()) << s.size;
        together.push_back(b.x1 - b.x0);
    }
    SDL_FreeSurface(all);
    // Regular and bold are two files of the collection at most; nothing is opened per size.
    EXPECT_LE(FontLibrary::OpenCount(), 2u);
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Five glyphs of the label's size.
        EXPECT_NEAR(together[i], 5 * sizes[i].size, sizes[i].size) << sizes[i].size;
    }
    EXPECT_NEAR(FontLibrary::Advance(90, true, U'天'), 90, 4);
    EXPECT_NEAR(FontLibrary::Advance(24, false, U'天'), 24, 2);
}

// The fonts found and opened on a worker while the window opens are the fonts a first label
// would open: the same faces, the same glyphs at every size and weight, one file each.
TEST_F(TextDrawing, FontsOpenedAheadDrawAsFontsOpenedAtTheFirstLabel) {
    auto render = [](int size, bool bold) {
        TTF_Font* font = FontLibrary::Get(size, bold);
        EXPECT_NE(font, nullptr);
        std::vector<uint8_t> pixels;
        if (!font) return pixels;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "天子坐明堂", SDL_Color{0, 0, 0, 255});
        if (!s) return pixels;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
            pixels.insert(pixels.end(), row, row + argb->w * 4);
        }
        SDL_FreeSurface(argb);
        return pixels;
    };
    const std::pair<int, bool> cases[] = {{56, false}, {24, false}, {90, true}, {40, true}};
    for (auto [size, bold] : cases) {
        FontLibrary::CloseAll();
        std::vector<uint8_t> atFirstUse = render(size, bold);
        FontLibrary::CloseAll();
        FontLibrary::OpenAhead();
        EXPECT_EQ(render(size, bold), atFirstUse) << size << (bold ? " bold" : "");
        EXPECT_GE(FontLibrary::OpenCount(), 1u);
        EXPECT_LE(FontLibrary::OpenCount(), 2u);
    }
    // Closed while the worker may still be opening: it is waited for, nothing is left open.
    FontLibrary::OpenAhead();
    FontLibrary::CloseAll();
    EXPECT_EQ(FontLibrary::OpenCount(), 0u);
    EXPECT_FALSE(FontLibrary::Regular().file.empty());
}

} // namespace
