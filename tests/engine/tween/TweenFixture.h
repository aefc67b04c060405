#pragma once

#include "support/EngineTest.h"

#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh world per test, frames of an exactly representable length, and a log of callbacks.
class TweenTest : public EngineTest {
protected:
    // A tween of `value` from wherever it stands to `end`.
    static engine::Tween TweenValue(float& value, float end, float duration) {
        return engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    engine::TweenCallback Note(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what); };
    }

    std::vector<std::string> events;
};
