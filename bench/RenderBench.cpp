// One frame drawn offscreen of a busy screen: 200 images and 50 labels, no text changing.
//
//   BM_DrawFrame/W/H      Renderer::DrawFrame on a headless surface of W x H pixels
//                         (1080 x 1920: the reference size, one canvas unit a pixel;
//                          540 x 960: half). Counters:
//                            rasterizations_per_frame  labels rasterised again per frame
//                                                      (0: unchanged text is only drawn)
//                            pieces_per_frame          textured or filled pieces drawn
//   BM_DrawFrameTurning   the same screen while 20 of its images turn about y and z
//                         (the card flip path: mapped polygons instead of copies).
//   BM_DrawFrameCards/W/H the same screen under two large cards (860 x 1220 pictures) as a
//                         dragged card shows them: one at rest seen from behind (mirrored),
//                         one lifted and tilted a little more every frame.
//   BM_DrawFrameHeldCard/W/H  the same screen under a card held by the finger, made as the
//                         game's card is: a stretched picture, a frame, a tilted seal, a back
//                         (not shown), an answer band larger than the card, tilted the other
//                         way, and an upright answer label; lifted (x 1.2), leaning 10 degrees,
//                         following the finger to and fro. Behind it the next card at rest,
//                         seen from behind. The drawn frame of a game screen while a card is
//                         dragged: the held card's layers are composed once and mapped as one.
// Every benchmark counts allocs_per_frame (the C++ allocations of DrawFrame, see
// CountingAllocator.h): 0 when drawing reuses its memory.
//
// The screen: a full-screen background picture, 4 panels of 49 icons each (64 x 64 sprites
// drawn at 80 x 80, a few filled bars and tinted, half-transparent ones), and 50 labels of
// 4 to 20 Chinese characters at 32 to 46 units, some wrapping, under canvas groups.

#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A card's picture frame (a border, clear inside) or an answer band (a soft dark shade in an
// ellipse, clear around it).
std::unique_ptr<Sprite> MakeLayer(int w, int h, bool band) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            float dx = (float(x) - float(w) / 2) / (float(w) / 2), dy = (float(y) - float(h) / 2) / (float(h) / 2);
            float r = dx * dx + dy * dy;
            bool edge = x < 24 || y < 24 || x >= w - 24 || y >= h - 24;
            p[0] = band ? 0x30 : 0x2A;
            p[1] = band ? 0x28 : 0x25;
            p[2] = band ? 0x20 : 0x22;
            p[3] = band ? uint8_t(r < 0.25f ? 200.0f * (1.0f - r * 4.0f) : 0.0f) : uint8_t(edge ? 255 : 0);
        }
    }
    return std::make_unique<Sprite>("bench", w, h, std::move(px));
}

std::unique_ptr<Sprite> MakeSprite(int w, int h, uint32_t rgba, bool ring) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = ring && (x < 4 || y < 4 || x >= w - 4 || y >= h - 4);
            uint32_t c = edge ? 0x2A2522FFu : rgba;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = uint8_t(c >> 24);
            p[1] = uint8_t(c >> 16);
            p[2] = uint8_t(c >> 8);
            // Round icons: transparent corners, as real icons have.
            int dx = x - w / 2, dy = y - h / 2;
            p[3] = (ring || dx * dx + dy * dy <= (w / 2) * (w / 2)) ? uint8_t(c) : 0;
        }
    }
    return std::make_unique<Sprite>("bench", w, h, std::move(px));
}

struct Screen200x50 {
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<Transform*> turning;

    GameObject* Make(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
        g->transform()->SetParent(parent, false);
        auto* rt = static_cast<RectTransform*>(g->transform());
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return g;
    }

    void Build() {
        Scene::Get().Reset();
        sprites.push_back(MakeSprite(270, 480, 0xF2E8D5FFu, true)); // background, stretched x4
        sprites.push_back(MakeSprite(64, 64, 0xB4372BFFu, false)); // seal
        sprites.push_back(MakeSprite(64, 64, 0xC8A25AFFu, false)); // gold coin
        sprites.push_back(MakeSprite(64, 64, 0x4F7D6AFFu, false)); // jade
        GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
        canvas->AddComponent<Canvas>();
        Transform* root = canvas->transform();

        Image* back = Make("Background", root, {0, 0}, {1080, 1920})->AddComponent<Image>();
        back->SetSprite(sprites[0].get());
        int images = 1;
        for (int p = 0; p < 4; ++p) {
            GameObject* panel = Make("Panel" + std::to_string(p), root, {0, 700.0f - 440.0f * p}, {1000, 420});
            panel->AddComponent<CanvasGroup>()->SetAlpha(p == 3 ? 0.8f : 1.0f);
            for (int i = 0; i < 49 && images < 200; ++i, ++images) {
                int col = i % 12, row = i / 12;
                GameObject* icon =
                    Make("Icon", panel->transform(), {-440.0f + 80.0f * col, 160.0f - 84.0f * row}, {80, 80});
                auto* image = icon->AddComponent<Image>();
                image->SetSprite(sprites[1 + (i % 3)].get());
                if (i % 7 == 0) {
                    image->SetType(Image::Type::Filled);
                    image->SetFillAmount(0.6f);
                }
                if (i % 5 == 0) image->SetColor(Color(1.0f, 0.9f, 0.8f, 0.5f));
                if (i % 10 == 3) turning.push_back(icon->transform());
            }
        }
        static const char* texts[] = {
            "加载中", "天子坐明堂", "请左右滑动，做出选择！",    "户部奏：今岁江南大旱，粮价腾贵", "吾",
            "一百",   "第一关",     "臣闻求木之长者，必固其根本"};
        for (int i = 0; i < 50; ++i) {
            GameObject* g = Make("Label", root, {-270.0f + 540.0f * (i % 2), 900.0f - 36.0f * i}, {520, 60});
            auto* label = g->AddComponent<Text>();
            label->SetText(texts[i % 8]);
            label->SetFontSize(32 + 2 * (i % 8));
            label->SetColor(Color::FromHex(0x2A2522));
            label->SetAlignment(i % 3 == 0 ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft);
            label->SetWrap(i % 4 != 0);
        }
    }
};

// A card as the game makes it (see BM_DrawFrameHeldCard), held: returns its transform.
Transform* MakeHeldCard(Screen200x50& screen, Transform* root) {
    screen.sprites.push_back(MakeSprite(600, 560, 0xD9B98AFFu, true)); // the event's picture
    Sprite* picture = screen.sprites.back().get();
    screen.sprites.push_back(MakeLayer(931, 907, false));
    Sprite* frame = screen.sprites.back().get();
    screen.sprites.push_back(MakeLayer(1678, 831, true));
    Sprite* band = screen.sprites.back().get();
    GameObject* card = screen.Make("CardHeld", root, {0, -60}, {931, 907});
    card->AddComponent<Image>()->SetSprite(picture);
    card->GetComponent<Image>()->SetSide(GraphicSide::Front);
    Transform* t = card->transform();
    screen.Make("Frame", t, {0, 0}, {931, 907})->AddComponent<Image>()->SetSprite(frame);
    GameObject* seal = screen.Make("Seal", t, {387, -375}, {84, 84});
    seal->AddComponent<Image>()->SetSprite(screen.sprites[1].get());
    seal->transform()->SetLocalEulerAngles({0, 0, -6});
    auto* back = screen.Make("Back", t, {0, 0}, {931, 907})->AddComponent<Image>();
    back->SetSprite(screen.sprites[0].get());
    back->SetSide(GraphicSide::Back);
    GameObject* bandObject = screen.Make("TextBG", t, {0, 422}, {1678, 831});
    bandObject->AddComponent<Image>()->SetSprite(band);
    bandObject->transform()->SetLocalEulerAngles({0, 0, -8});
    GameObject* answer = screen.Make("Text", t, {0, 350}, {820, 150});
    auto* label = answer->AddComponent<Text>();
    label->SetText("重赏老农");
    label->SetFontSize(44);
    label->SetColor(Color::FromHex(0xF2E8D5));
    label->SetAlignment(TextAnchor::MiddleLeft);
    // Lifted and leaning; the label stands upright on the screen.
    t->SetLocalScale({1.2f, 1.2f, 1.0f});
    t->SetLocalEulerAngles({0, 0, -10});
    answer->transform()->SetLocalEulerAngles({0, 0, 10});
    return t;
}

void RunFrames(benchmark::State& state, int width, int height, bool turn, bool cards = false, bool held = false) {
    Screen200x50 screen;
    screen.Build();
    Transform* dragged = nullptr;
    Transform* heldCard = nullptr;
    if (cards) {
        screen.sprites.push_back(MakeSprite(860, 1220, 0xE8D9B8FFu, true));
        Transform* root = Canvas::RootCanvases().front()->transform();
        for (int k = 0; k < 2; ++k) {
            GameObject* card = screen.Make(k == 0 ? "CardBehind" : "CardDragged", root, {0, -60}, {860, 1220});
            card->AddComponent<Image>()->SetSprite(screen.sprites.back().get());
            if (k == 0) {
                card->transform()->SetLocalEulerAngles({0, 180, 0});
            } else {
                card->transform()->SetLocalScale({1.05f, 1.05f, 1.0f});
                dragged = card->transform();
            }
        }
    }
    if (held) {
        Transform* root = Canvas::RootCanvases().front()->transform();
        screen.sprites.push_back(MakeSprite(860, 1220, 0xE8D9B8FFu, true));
        GameObject* next = screen.Make("CardBehind", root, {0, -60}, {931, 907});
        next->AddComponent<Image>()->SetSprite(screen.sprites.back().get());
        next->transform()->SetLocalEulerAngles({0, 180, 0});
        heldCard = MakeHeldCard(screen, root);
    }
    RendererOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    Renderer renderer(options);
    // First frames: textures and text are made, a held card's layers composed.
    for (int i = 0; i < 3; ++i) renderer.DrawFrame();
    uint64_t rasterBefore = renderer.textRasterizations();
    float angle = 0.0f;
    long long allocations = 0;
    for (auto _ : state) {
        if (turn) {
            angle += 3.0f;
            for (Transform* t : screen.turning) t->SetLocalEulerAngles({0, angle, angle * 0.1f});
        }
        if (dragged) {
            angle = angle >= 12.0f ? -12.0f : angle + 0.5f;
            dragged->SetLocalEulerAngles({0, 0, angle});
            dragged->SetLocalPosition({angle * 20.0f, -60, 0});
        }
        if (heldCard) {
            // The finger moves to and fro; the card follows it.
            angle = angle >= 12.0f ? -12.0f : angle + 0.5f;
            heldCard->SetLocalPosition({angle * 20.0f, -60, 0});
        }
        long long before = AllocationCount();
        renderer.DrawFrame();
        allocations += AllocationCount() - before;
    }
    double frames = double(state.iterations());
    state.counters["rasterizations_per_frame"] = double(renderer.textRasterizations() - rasterBefore) / frames;
    state.counters["pieces_per_frame"] = renderer.lastFrameDrawCount();
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
    Scene::Get().Reset();
}

void BM_DrawFrame(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}
BENCHMARK(BM_DrawFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_DrawFrameTurning(benchmark::State& state) { RunFrames(state, 540, 960, true); }
BENCHMARK(BM_DrawFrameTurning)->Unit(benchmark::kMillisecond);

void BM_DrawFrameCards(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, true);
}
BENCHMARK(BM_DrawFrameCards)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_DrawFrameHeldCard(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, false, true);
}
BENCHMARK(BM_DrawFrameHeldCard)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
