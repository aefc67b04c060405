#pragma once

// A fresh scene with one root canvas at the reference size (1080 x 1920 window, scale 1, so
// canvas units are window pixels), and helpers to build UI objects and drive the pointer.

#include "support/EngineTest.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

#include <string>

class UiFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Get().SetDragThreshold(10.0f);
        canvasObject = engine::GameObject::Create("Canvas", engine::GameObject::TransformKind::Rect);
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    // A UI object under `parent` (the canvas when null), centred on its anchor point at `pos`
    // (canvas units from the parent's centre) with `size`.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr,
                             engine::Vector2 pos = {0, 0}, engine::Vector2 size = {100, 100}) {
        return MakeUi(name, parent ? parent : canvasObject, pos, size);
    }
    // Make with an Image, so that the object can be hit.
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent = nullptr,
                                  engine::Vector2 pos = {0, 0}, engine::Vector2 size = {100, 100}) {
        engine::GameObject* g = Make(name, parent, pos, size);
        g->AddComponent<engine::Image>();
        return g;
    }
    // Window position of a canvas point (canvas centre is the window centre at scale 1).
    static engine::Vector2 At(float x, float y) { return {540.0f + x, 960.0f + y}; }

    // One frame of 1/60 s: queued pointer events are dispatched in it.
    static void Frame() { engine::Scene::Get().Step(1.0 / 60.0); }
    static void Down(engine::Vector2 p, int id = 0) { engine::EventSystem::PointerDown(id, p); }
    static void Move(engine::Vector2 p, int id = 0) { engine::EventSystem::PointerMove(id, p); }
    static void Up(engine::Vector2 p, int id = 0) { engine::EventSystem::PointerUp(id, p); }
    static void Click(engine::Vector2 p) {
        Down(p);
        Up(p);
        Frame();
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
