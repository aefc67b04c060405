// A subtree turned, tilted or scaled as a whole (a card held by the finger) is drawn offscreen
// by composing its layers into one picture once they stay the same from frame to frame, and
// mapping that picture by the subtree's matrix: the frame looks as if each layer were drawn by
// itself, the picture is made again only when a layer changes, and a label at the end of the
// subtree is drawn by itself (it may fade without the layers being composed again).

#include "RenderFixture.h"

#include "engine/ui/Text.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class GroupDrawing : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        back = MakeImage("Back", nullptr, {0, 0}, {1080, 1920}, Color::FromHex(0x203040));
        // The card: an opaque picture at its own size, a half-transparent band larger than the
        // card and tilted the other way, a tinted seal, and an answer label on top.
        card = MakeImage("Card", nullptr, {-40, 100}, {300, 200});
        card->SetSprite(MakeSprite(300, 200, [](int x, int y) {
            return 0xFF000000u | (uint32_t(x * 255 / 299) << 16) | (uint32_t(y * 255 / 199) << 8) | 0x40u;
        }));
        band = MakeImage("Band", card->gameObject(), {0, 60}, {420, 120});
        band->SetSprite(MakeSprite(420, 120, [](int x, int) {
            uint32_t a = uint32_t(std::abs(x - 210) < 150 ? 160 - std::abs(x - 210) : 10);
            return 0x10101000u | a;
        }));
        band->transform()->SetLocalEulerAngles({0, 0, -7});
        seal = MakeImage("Seal", card->gameObject(), {100, -60}, {60, 60}, Color(1.0f, 0.5f, 0.5f, 0.8f));
        seal->SetSprite(MakeSprite(6, 6, [](int, int) { return 0xFFFFFFFFu; }));
        label = Make("Answer", card->gameObject(), {0, 40}, {280, 60})->AddComponent<Text>();
        label->SetText("准奏");
        label->SetFontSize(40);
        label->SetColor(Color::FromHex(0xF2E8D5));
        Hold({-40, 100});
    }
    // Lifted, leaning, at `where`.
    void Hold(Vector2 where) {
        card->transform()->SetLocalScale({1.2f, 1.2f, 1});
        card->transform()->SetLocalEulerAngles({0, 0, 10});
        card->transform()->SetLocalPosition({where.x, where.y, 0});
    }
    std::vector<uint32_t> Frame() {
        Draw();
        std::vector<uint32_t> out;
        for (int y = 0; y < 1920; ++y) {
            for (int x = 0; x < 1080; ++x) out.push_back(PixelAt(x, y));
        }
        return out;
    }
    // The same scene drawn `frames` times by a renderer of its own; its last frame. Its first
    // frame draws every piece by itself; its second composes the card, and keeps nothing from
    // an earlier frame.
    std::vector<uint32_t> DrawnByANewRenderer(int frames) {
        std::swap(renderer, fresh);
        RendererOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        renderer = std::make_unique<Renderer>(options);
        std::vector<uint32_t> frame;
        for (int i = 0; i < frames; ++i) frame = Frame();
        EXPECT_EQ(renderer->groupCompositions(), uint64_t(frames - 1));
        EXPECT_EQ(renderer->layersBeneathReused(), 0u);
        renderer.reset();
        std::swap(renderer, fresh);
        return frame;
    }
    std::vector<uint32_t> DrawnPieceByPiece() { return DrawnByANewRenderer(1); }
    struct Difference {
        int changed = 0; // pixels with a channel more than 48 apart: another picture pixel taken
        int rounded = 0; // pixels more than 4 apart: beyond the rounding of the blends
        int touched = 0; // pixels that differ at all
    };
    // Alike: of the card's 86,000 pixels, under 1 % beyond rounding, and under a hundred that
    // took a neighbouring picture pixel (along the tilted band's edges: two nearest samplings
    // instead of one).
    static void ExpectAlike(const Difference& d, const std::string& what) {
        EXPECT_LT(d.changed, 100) << what << ": " << d.touched << " pixels differ";
        EXPECT_LT(d.rounded, 860) << what << ": " << d.touched << " pixels differ";
    }
    static Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        Difference d;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            ++d.touched;
            d.rounded += Near(a[i], b[i], 4) ? 0 : 1;
            d.changed += Near(a[i], b[i], 48) ? 0 : 1;
        }
        return d;
    }

    Image* back = nullptr;
    Image* card = nullptr;
    Image* band = nullptr;
    Image* seal = nullptr;
    Text* label = nullptr;
    std::unique_ptr<Renderer> fresh;
};

TEST_F(GroupDrawing, AHeldCardIsComposedOnceAndLooksAsItsLayersDrawnOneByOne) {
    std::vector<uint32_t> first = Frame();
    EXPECT_EQ(renderer->groupCompositions(), 0u) << "composed before its layers stayed the same";
    std::vector<uint32_t> composed = Frame();
    EXPECT_EQ(renderer->groupCompositions(), 1u);
    ExpectAlike(Compare(first, composed), "composed");
    EXPECT_GT(Compare(first, std::vector<uint32_t>(first.size(), first[0])).changed, 40000) << "the card was drawn";

    // Following the finger, the picture is mapped where the card is, and not made again.
    for (float x : {-20.0f, 35.0f, 180.0f}) {
        Hold({x, 140});
        std::vector<uint32_t> moved = Frame();
        std::vector<uint32_t> reference = DrawnPieceByPiece();
        ExpectAlike(Compare(moved, reference), "moved to " + std::to_string(x));
        EXPECT_GT(Compare(moved, composed).changed, 5000) << "the card moved";
    }
    EXPECT_EQ(renderer->groupCompositions(), 1u);

    // A layer changes: drawn piece by piece while it changes, composed again once it stays.
    seal->SetColor(Color(0.2f, 0.9f, 0.2f, 0.8f));
    std::vector<uint32_t> changed = Frame();
    EXPECT_EQ(renderer->groupCompositions(), 1u);
    Frame();
    EXPECT_EQ(renderer->groupCompositions(), 2u);
    ExpectAlike(Compare(changed, DrawnPieceByPiece()), "a layer changed");

    // The label on top fades without the layers being composed again, and shows its fade.
    std::vector<uint32_t> before = Frame();
    label->SetColor(Color(0.95f, 0.91f, 0.84f, 0.3f));
    std::vector<uint32_t> faded = Frame();
    Frame();
    EXPECT_EQ(renderer->groupCompositions(), 2u);
    EXPECT_GT(Compare(before, faded).touched, 200);
    ExpectAlike(Compare(faded, DrawnPieceByPiece()), "the label faded");
}

// While the card moves over pieces that stay as they were, the frame starts from a copy of them
// as the last frame left them; any change beneath the card (a value bar that moves or fills, a
// picture or label replaced, a piece hidden) draws them again. Every frame equals, to the byte,
// the same scene drawn by a renderer that has never kept anything beneath the card.
TEST_F(GroupDrawing, PiecesBeneathAMovingCardAreDrawnOnceWhileTheyStayTheSame) {
    Image* bar = MakeImage("Bar", nullptr, {-40, 120}, {520, 40}, Color(0.9f, 0.6f, 0.2f, 0.7f));
    bar->transform()->SetSiblingIndex(1); // between the background and the card
    Text* value = Make("Value", nullptr, {0, -300}, {400, 80})->AddComponent<Text>();
    value->SetText("国库 58");
    value->SetFontSize(40);
    value->transform()->SetSiblingIndex(2);
    // A bar drawn over the card (after it), overlapping it.
    Image* top = MakeImage("Top", nullptr, {60, 180}, {300, 30}, Color(0.1f, 0.8f, 0.4f, 0.6f));
    // And a tilted picture over it, reaching far beyond where the card moves: its rows are cut by
    // the area drawn again, and must sample the picture as when drawn whole.
    Image* tilted = MakeImage("Tilted", nullptr, {150, 60}, {900, 70});
    tilted->SetSprite(MakeSprite(97, 7, [](int x, int y) { return (uint32_t(x * 37 + y * 91) << 8) | 0xC0u; }));
    tilted->transform()->SetLocalEulerAngles({0, 0, 23});
    auto reference = [&] { return DrawnByANewRenderer(2); };
    float x = -40;
    auto moveCard = [&] {
        x += 17;
        Hold({x, 100 + x / 4});
    };
    Frame();
    Frame();
    EXPECT_EQ(renderer->layersBeneathReused(), 0u) << "kept only once they stayed the same";
    for (int i = 0; i < 3; ++i) {
        moveCard();
        std::vector<uint32_t> moved = Frame();
        EXPECT_EQ(renderer->layersBeneathReused(), uint64_t(i + 1));
        EXPECT_EQ(renderer->framesRedrawnWhereMoved(), uint64_t(i + 1)) << "only where the card was and is";
        EXPECT_TRUE(moved == reference()) << "the card moved over what was kept, frame " << i;
    }
    // Far away in one frame: where it was shows what lies beneath again.
    x += 300;
    moveCard();
    EXPECT_TRUE(Frame() == reference()) << "the card jumped";
    EXPECT_EQ(renderer->framesRedrawnWhereMoved(), 4u);

    struct Change {
        const char* what;
        bool beneath; // beneath the card, or above it
        std::function<void()> make;
    };
    std::vector<Change> changes = {
        {"the bar moved", true,
         [&] {
             bar->transform()->SetLocalPosition({-40, 150, 0});
         }},
        {"the bar filled", true,
         [&] {
             RT(bar->gameObject())->SetSizeDelta({600, 40});
         }},
        {"the bar's colour", true, [&] { bar->SetColor(Color(0.2f, 0.6f, 0.9f, 0.7f)); }},
        {"the bar's picture", true, [&] { bar->SetSprite(MakeSprite(8, 8, [](int, int) { return 0xFF3080C0u; })); }},
        {"the value's text", true, [&] { value->SetText("国库 61"); }},
        {"the value hidden", true, [&] { value->gameObject()->SetActive(false); }},
        {"the background's colour", true, [&] { back->SetColor(Color::FromHex(0x402030)); }},
        {"the bar over the card moved", false,
         [&] {
             top->transform()->SetLocalPosition({-300, -200, 0});
         }},
        {"the bar over the card faded", false, [&] { top->SetColor(Color(0.1f, 0.8f, 0.4f, 0.3f)); }},
        {"the bar over the card hidden", false, [&] { top->gameObject()->SetActive(false); }},
    };
    for (const Change& change : changes) {
        std::vector<uint32_t> before = Frame();
        uint64_t reused = renderer->layersBeneathReused();
        uint64_t partial = renderer->framesRedrawnWhereMoved();
        change.make();
        moveCard();
        std::vector<uint32_t> changed = Frame();
        EXPECT_EQ(renderer->framesRedrawnWhereMoved(), partial) << change.what;
        // A change above the card leaves what lies beneath it as kept.
        EXPECT_EQ(renderer->layersBeneathReused(), change.beneath ? reused : reused + 1) << change.what;
        EXPECT_TRUE(changed == reference()) << change.what << ": what was kept was shown";
        EXPECT_GT(Compare(before, changed).touched, 0) << change.what;
        // Kept again once it stays, and then reused.
        Frame();
        moveCard();
        std::vector<uint32_t> again = Frame();
        EXPECT_EQ(renderer->framesRedrawnWhereMoved(), partial + (change.beneath ? 1 : 2)) << change.what;
        EXPECT_TRUE(again == reference()) << change.what << ", then the card moved on";
    }
}

TEST_F(GroupDrawing, UprightCardsAndLoneTiltedPicturesAreNotComposed) {
    // Upright at the canvas scale, mirrored or not: copies already.
    for (Vector3 turn : {Vector3{0, 0, 0}, Vector3{0, 180, 0}}) {
        card->transform()->SetLocalScale({1, 1, 1});
        card->transform()->SetLocalEulerAngles(turn);
        Frame();
        Frame();
    }
    // Tilted but alone (its children hidden): one mapped picture either way.
    Hold({0, 0});
    for (Image* child : {band, seal}) child->gameObject()->SetActive(false);
    label->gameObject()->SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(renderer->groupCompositions(), 0u);
}

} // namespace
