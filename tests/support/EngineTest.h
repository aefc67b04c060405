#pragma once

// The base of the engine's tests: a fresh scene per test, the log kept in memory, frames of a
// fixed length, and a helper that builds UI objects under a parent.

#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

#include <gtest/gtest.h>

#include <string>

// Each coordinate of `a` within `tol` of `b`'s.
inline void ExpectVec(engine::Vector3 a, engine::Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class EngineTest : public ::testing::Test {
protected:
    // Exactly representable, so that sums of frames hit timing boundaries exactly.
    static constexpr double kStep = 0.125;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Debug::SetCapture(true);
        engine::Scene::Get().Reset();
        engine::Debug::ClearLines();
    }
    void TearDown() override { engine::Scene::Get().Reset(); }

    static void Frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) engine::Scene::Get().Step(dt);
    }
    // Seconds of frames of kStep (the seconds must be a multiple of kStep).
    static void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

    // A UI object under `parent`, centred on its anchor point at `pos` (units from the parent's
    // centre) with `size`.
    static engine::GameObject* MakeUi(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                      engine::Vector2 size) {
        engine::GameObject* g = engine::GameObject::Create(name, engine::GameObject::TransformKind::Rect);
        g->transform()->SetParent(parent->transform(), false);
        auto* rt = RT(g);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return g;
    }
    static engine::RectTransform* RT(engine::GameObject* g) {
        return static_cast<engine::RectTransform*>(g->transform());
    }
};
