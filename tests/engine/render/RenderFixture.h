#pragma once

// An offscreen renderer (no display needed) over a fresh scene with one root canvas, helpers to
// build UI objects, sprites of plain colours, and pixel counts of the frame drawn.

#include "support/EngineTest.h"

#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RenderFixture : public EngineTest {
protected:
    // The window size; the canvas scales to it (1080 x 1920: one canvas unit is one pixel).
    virtual int WindowWidth() const { return 1080; }
    virtual int WindowHeight() const { return 1920; }

    void SetUp() override {
        EngineTest::SetUp();
        engine::RendererOptions options;
        options.headless = true;
        options.width = WindowWidth();
        options.height = WindowHeight();
        renderer = std::make_unique<engine::Renderer>(options);
        canvasObject = engine::GameObject::Create("Canvas", engine::GameObject::TransformKind::Rect);
        canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        renderer.reset();
    }

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr,
                             engine::Vector2 pos = {0, 0}, engine::Vector2 size = {100, 100}) {
        return MakeUi(name, parent ? parent : canvasObject, pos, size);
    }
    engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                             engine::Vector2 size, engine::Color color = engine::Color::White()) {
        auto* image = Make(name, parent, pos, size)->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    // A sprite drawn by `paint(x, y)` for every pixel (x from the left, y from the top).
    engine::Sprite* MakeSprite(int w, int h, const std::function<uint32_t(int x, int y)>& paint) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t c = paint(x, y); // 0xRRGGBBAA
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = uint8_t(c >> 24);
                p[1] = uint8_t(c >> 16);
                p[2] = uint8_t(c >> 8);
                p[3] = uint8_t(c);
            }
        }
        sprites.push_back(std::make_unique<engine::Sprite>("test", w, h, std::move(rgba)));
        return sprites.back().get();
    }

    void Draw() { renderer->DrawFrame(); }

    // 0xRRGGBB of a pixel of the frame (x from the left, y from the top of the window).
    uint32_t PixelAt(int x, int y) {
        return renderer->framePixels()[static_cast<size_t>(y) * size_t(renderer->framePitch()) + size_t(x)] & 0xFFFFFF;
    }
    // Pixels of the frame for which `test(0xRRGGBB)` holds, inside a window box (top-left based).
    int Count(const std::function<bool(uint32_t)>& test, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
        int w = renderer->outputWidth(), h = renderer->outputHeight();
        if (x1 < 0) x1 = w;
        if (y1 < 0) y1 = h;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(y1, h); ++y) {
            const uint32_t* row = renderer->framePixels() + static_cast<size_t>(y) * size_t(renderer->framePitch());
            for (int x = std::max(0, x0); x < std::min(x1, w); ++x) n += test(row[x] & 0xFFFFFF) ? 1 : 0;
        }
        return n;
    }
    static std::function<bool(uint32_t)> Is(uint32_t rgb) {
        return [rgb](uint32_t p) { return p == rgb; };
    }
    // A colour within `tolerance` per channel.
    static bool Near(uint32_t a, uint32_t b, int tolerance = 3) {
        for (int shift = 0; shift <= 16; shift += 8) {
            int da = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (da > tolerance || da < -tolerance) return false;
        }
        return true;
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::GameObject* canvasObject = nullptr;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};
