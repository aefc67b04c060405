// Images drawn offscreen: fill amounts, slicing, colour and alpha, sibling order, rotation
// about z and y (a card turning over shows its back, mirrored), clipping and the letterbox.

#include "RenderFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <cmath>

using namespace engine;

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// A 100 x 100 image at the window's centre: window pixels 490..590 across, 910..1010 down.
constexpr int kLeft = 490, kTop = 910;

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    int pixels; // expected count of filled pixels (radial: within a tolerance)
    int x0, y0, x1, y1; // the box (within the image, from its top-left) they lie in
};

class FilledImage : public RenderFixture, public testing::WithParamInterface<FillCase> {};

TEST_P(FilledImage, DrawsItsFraction) {
    const FillCase& c = GetParam();
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    Image* bar = MakeImage("Bar", nullptr, {0, 0}, {100, 100});
    bar->SetSprite(MakeSprite(100, 100, [](int, int) { return 0xFF0000FFu; }));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(c.method);
    bar->SetFillOrigin(c.origin);
    bar->SetFillAmount(c.amount);
    Draw();
    int all = Count(Is(kRed));
    int inside = Count(Is(kRed), kLeft + c.x0, kTop + c.y0, kLeft + c.x1, kTop + c.y1);
    if (c.method == Image::FillMethod::Radial360) {
        EXPECT_NEAR(all, c.pixels, 150) << c.name;
    } else {
        EXPECT_EQ(all, c.pixels) << c.name;
    }
    EXPECT_EQ(inside, all) << c.name << ": filled pixels outside their part";
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    testing::Values(FillCase{"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.3f, 3000, 0, 0, 30, 100},
                    FillCase{"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.3f, 3000, 70, 0, 100,
                             100},
                    FillCase{"vertical from the bottom", Image::FillMethod::Vertical, 0, 0.3f, 3000, 0, 70, 100, 100},
                    FillCase{"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, 5000, 0, 0, 100, 50},
                    FillCase{"empty", Image::FillMethod::Horizontal, 0, 0.0f, 0, 0, 0, 100, 100},
                    FillCase{"full", Image::FillMethod::Horizontal, 0, 1.0f, 10000, 0, 0, 100, 100},
                    // From the top, clockwise: the upper-right quarter.
                    FillCase{"radial quarter", Image::FillMethod::Radial360, 2, 0.25f, 2500, 50, 0, 100, 50},
                    // From the bottom, clockwise, half way: the left half.
                    FillCase{"radial half", Image::FillMethod::Radial360, 0, 0.5f, 5000, 0, 0, 50, 100}),
    [](const testing::TestParamInfo<FillCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            if (ch == ' ') ch = '_';
        }
        return n;
    });

TEST_F(RenderFixture, FilledImageWithoutSpriteFillsItsColour) {
    Image* bar = MakeImage("Bar", nullptr, {0, 0}, {100, 100}, Color::FromHex(0x4F7D6A));
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.3f);
    Draw();
    EXPECT_EQ(Count(Is(0x4F7D6A)), 3000);
}

TEST_F(RenderFixture, SlicedImageKeepsItsBorder) {
    // A 30 x 30 sprite: a 10 pixel black ring around white.
    Sprite* frame = MakeSprite(30, 30, [](int x, int y) {
        bool ring = x < 10 || y < 10 || x >= 20 || y >= 20;
        return ring ? 0x000000FFu : 0xFFFFFFFFu;
    });
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0xFF0000));
    Image* panel = MakeImage("Panel", nullptr, {0, 0}, {300, 100});
    panel->SetSprite(frame);
    panel->SetType(Image::Type::Sliced);
    panel->SetBorder({10, 10, 10, 10});
    Draw();
    // The panel spans 390..690 across and 910..1010 down; the ring stays 10 pixels wide.
    EXPECT_EQ(PixelAt(395, 960), kBlack);
    EXPECT_EQ(PixelAt(401, 960), kWhite);
    EXPECT_EQ(PixelAt(540, 960), kWhite);
    EXPECT_EQ(PixelAt(679, 960), kWhite);
    EXPECT_EQ(PixelAt(685, 960), kBlack);
    EXPECT_EQ(PixelAt(540, 915), kBlack);
    EXPECT_EQ(PixelAt(540, 1005), kBlack);
    EXPECT_EQ(Count(Is(kWhite)), 280 * 80);
}

TEST_F(RenderFixture, ColourAndCanvasGroupAlphaMultiply) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    GameObject* panel = Make("Panel", nullptr, {0, 0}, {200, 200});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("Seal", panel, {0, 0}, {100, 100}, Color(1.0f, 1.0f, 1.0f, 0.5f));
    Draw();
    EXPECT_TRUE(Near(PixelAt(540, 960), 0x404040)) << std::hex << PixelAt(540, 960); // white at a quarter
    panel->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    Draw();
    EXPECT_EQ(PixelAt(540, 960), kBlack);
}

TEST_F(RenderFixture, LaterSiblingsAndChildrenAreDrawnOnTop) {
    Image* a = MakeImage("A", nullptr, {0, 0}, {200, 200}, Color::FromHex(0xFF0000));
    Image* b = MakeImage("B", nullptr, {50, 0}, {200, 200}, Color::FromHex(0x0000FF));
    Draw();
    EXPECT_EQ(PixelAt(540, 960), kBlue);
    EXPECT_EQ(PixelAt(460, 960), kRed);
    a->transform()->SetAsLastSibling();
    MakeImage("Dot", a->gameObject(), {0, 0}, {20, 20}, Color::FromHex(0xFFFFFF));
    Draw();
    EXPECT_EQ(PixelAt(540, 960), kWhite);
    EXPECT_EQ(PixelAt(620, 960), kRed);
    (void)b;
}

TEST_F(RenderFixture, TurnedAboutYTheCardIsSeenNarrowerThenFromBehindMirrored) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    // Left half red, right half blue.
    Image* card = MakeImage("Card", nullptr, {0, 0}, {200, 100});
    card->SetSprite(MakeSprite(20, 10, [](int x, int) { return x < 10 ? 0xFF0000FFu : 0x0000FFFFu; }));
    Draw();
    EXPECT_EQ(PixelAt(470, 960), kRed);
    EXPECT_EQ(PixelAt(610, 960), kBlue);

    card->transform()->SetLocalEulerAngles({0, 60, 0}); // cos 60 = 0.5: 100 wide
    Draw();
    EXPECT_NEAR(Count([](uint32_t p) { return p != kBlack; }), 100 * 100, 250);
    EXPECT_EQ(PixelAt(480, 960), kBlack);

    card->transform()->SetLocalEulerAngles({0, 180, 0}); // seen from behind: mirrored
    Draw();
    EXPECT_EQ(PixelAt(470, 960), kBlue);
    EXPECT_EQ(PixelAt(610, 960), kRed);

    // A picture drawn only on the back shows only while the card is turned past 90 degrees.
    Image* back = MakeImage("CardBack", card->gameObject(), {0, 0}, {200, 100}, Color::FromHex(0xFFFFFF));
    back->SetSide(GraphicSide::Back);
    Draw();
    EXPECT_EQ(PixelAt(540, 960), kWhite);
    card->transform()->SetLocalEulerAngles({0, 0, 0});
    Draw();
    EXPECT_EQ(PixelAt(470, 960), kRed);
    EXPECT_EQ(Count(Is(kWhite)), 0);
}

TEST_F(RenderFixture, TiltedAboutZTheImageTurnsInThePlane) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    Image* bar = MakeImage("Bar", nullptr, {0, 0}, {200, 20}, Color::FromHex(0xFF0000));
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    Draw();
    EXPECT_EQ(PixelAt(540, 880), kRed); // 80 up: inside the now upright bar
    EXPECT_EQ(PixelAt(600, 960), kBlack); // 60 right: outside it
    EXPECT_NEAR(Count(Is(kRed)), 200 * 20, 300);
}

TEST_F(RenderFixture, MaskClipsChildrenToItsRect) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    GameObject* view = Make("View", nullptr, {0, 0}, {100, 100});
    view->AddComponent<RectMask>();
    MakeImage("Item", view, {100, 0}, {300, 50}, Color::FromHex(0xFF0000)); // spans -50 .. 250 across
    Draw();
    EXPECT_EQ(Count(Is(kRed)), 100 * 50);
    EXPECT_EQ(PixelAt(600, 960), kBlack);
}

class WideWindow : public RenderFixture {
protected:
    int WindowWidth() const override { return 1000; }
    int WindowHeight() const override { return 960; }
};

TEST_F(WideWindow, CanvasFillsTheWindowAndKeepsTheReferenceAroundTheCentre) {
    // Scale 0.5: the canvas is 2000 x 1920 units, every pixel of the window.
    MakeImage("Wide", nullptr, {0, 0}, {4000, 4000}, Color::FromHex(0xFF0000));
    Draw();
    EXPECT_EQ(Count(Is(kRed)), 1000 * 960);
    // A reference-wide picture at the centre spans 230..770 across.
    MakeImage("Column", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    Draw();
    EXPECT_EQ(PixelAt(229, 480), kRed);
    EXPECT_EQ(PixelAt(230, 480), kBlack);
    EXPECT_EQ(PixelAt(769, 480), kBlack);
    EXPECT_EQ(PixelAt(770, 480), kRed);
}

TEST_F(RenderFixture, PreserveAspectFitsTheSpriteInsideTheRect) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    Image* icon = MakeImage("Icon", nullptr, {0, 0}, {200, 100});
    icon->SetSprite(MakeSprite(10, 10, [](int, int) { return 0xFF0000FFu; }));
    icon->SetPreserveAspect(true);
    Draw();
    EXPECT_EQ(Count(Is(kRed)), 100 * 100);
    EXPECT_EQ(PixelAt(460, 960), kBlack);
}

} // namespace

// A card at rest seen from behind (or given a negative scale) stands upright: it is copied from
// its resampled picture like any upright piece, so it comes out exactly as the unturned card
// reversed, not mapped triangle by triangle.
TEST_F(RenderFixture, MirroredUprightPieceIsTheResampledPictureReversed) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    Image* card = MakeImage("Card", nullptr, {0, 0}, {300, 120});
    // A gradient, so that resampling and mapping would differ.
    card->SetSprite(
        MakeSprite(37, 11, [](int x, int y) { return (uint32_t(x * 7) << 24) | (uint32_t(y * 23) << 16) | 0x80FFu; }));
    auto row = [&](int y) {
        std::vector<uint32_t> r;
        for (int x = 390; x < 690; ++x) r.push_back(PixelAt(x, y));
        return r;
    };
    Draw();
    std::vector<uint32_t> upright = row(930), upright2 = row(985);
    for (Vector3 turn : {Vector3{0, 180, 0}, Vector3{180, 0, 180}}) {
        card->transform()->SetLocalEulerAngles(turn);
        Draw();
        std::vector<uint32_t> mirrored = row(930);
        std::reverse(mirrored.begin(), mirrored.end());
        EXPECT_EQ(mirrored, upright) << turn.x;
        mirrored = row(985);
        std::reverse(mirrored.begin(), mirrored.end());
        EXPECT_EQ(mirrored, upright2) << turn.x;
    }
    card->transform()->SetLocalEulerAngles({0, 0, 0});
    card->transform()->SetLocalScale({1, -1, 1}); // upside down: rows swap
    Draw();
    EXPECT_EQ(row(1920 - 1 - 930), upright);
}

// The frame is written down before it is drawn: a frame like the last one is seen as unchanged
// (a window then neither draws nor presents it); any change a player could see is not.
TEST_F(RenderFixture, AFrameLikeTheLastIsSeenAsUnchanged) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x202020));
    Image* card = MakeImage("Card", nullptr, {0, 0}, {300, 120});
    card->SetSprite(MakeSprite(4, 4, [](int, int) { return 0xFF0000FFu; }));
    Image* bar = MakeImage("Bar", nullptr, {0, 300}, {400, 40}, Color::FromHex(0x00FF00));
    Draw();
    EXPECT_TRUE(renderer->lastFrameChanged());
    Draw();
    EXPECT_FALSE(renderer->lastFrameChanged());

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    std::vector<Change> changes{
        {"colour", [&] { bar->SetColor(Color::FromHex(0x00FE00)); }},
        {"move",
         [&] {
             card->transform()->SetLocalPosition({0, 1, 0});
         }},
        {"tilt",
         [&] {
             card->transform()->SetLocalEulerAngles({0, 0, 5});
         }},
        {"hide", [&] { bar->gameObject()->SetActive(false); }},
        {"show", [&] { bar->gameObject()->SetActive(true); }},
        {"picture", [&] { card->SetSprite(MakeSprite(4, 4, [](int, int) { return 0x00FF00FFu; })); }},
        {"fill",
         [&] {
             bar->SetType(Image::Type::Filled);
             bar->SetFillAmount(0.5f);
         }},
        {"letterbox", [&] { renderer->SetLetterboxColor(Color::FromHex(0x010203)); }},
    };
    for (const auto& c : changes) {
        c.make();
        Draw();
        EXPECT_TRUE(renderer->lastFrameChanged()) << c.what;
        Draw();
        EXPECT_FALSE(renderer->lastFrameChanged()) << c.what;
    }
    renderer->Invalidate();
    Draw();
    EXPECT_TRUE(renderer->lastFrameChanged());
}
namespace {

TEST_F(RenderFixture, CoverFillsTheRectWithTheSpritesMiddleAndCutsTheRest) {
    MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x000000));
    // 40 x 10: a red quarter on each side of a blue middle.
    auto paint = [](int x, int) { return x < 10 || x >= 30 ? 0xFF0000FFu : 0x0000FFFFu; };
    Image* wide = MakeImage("Wide", nullptr, {0, 0}, {100, 100});
    wide->SetSprite(MakeSprite(40, 10, paint));
    wide->SetCover(true);
    Draw();
    // The square rect shows the middle half of the sprite, stretched to cover all of it.
    EXPECT_EQ(Count(Is(kBlue)), 100 * 100);
    EXPECT_EQ(Count(Is(kRed)), 0);
    // A rect of the sprite's own shape shows all of it (the columns where red meets blue are blended).
    RT(wide->gameObject())->SetSizeDelta({400, 100});
    Draw();
    EXPECT_GE(Count(Is(kRed)), 2 * 95 * 100);
    EXPECT_LE(Count(Is(kRed)), 2 * 100 * 100);
}

} // namespace
