#pragma once

#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh world per test, frames of an exactly representable length, and a log of callbacks.
class TweenTest : public ::testing::Test {
protected:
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

    // A tween of `value` from wherever it stands to `end`.
    static engine::Tween TweenValue(float& value, float end, float duration) {
        return engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    engine::TweenCallback Note(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what); };
    }

    std::vector<std::string> events;
};
