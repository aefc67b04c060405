// One frame of the engine core under the load of a busy game screen, and the cost of starting
// tweens once the pools are warm.
//
//   BM_EngineFrame            1,000 objects with an updating component, 800 running tweens:
//                             time per Scene::Step(1/60); counter allocs_per_frame.
//   BM_TweenStart_*           allocations per tween start (counter allocs_per_start), for the
//                             shortcuts, the generic tween over lambdas, and a tip-like sequence.
//
// Allocations are counted by replacing the global operator new in this program
// (CountingAllocator.h).

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kObjects = 1000;
constexpr int kTweens = 800;

// A component with a little work per frame, like a card or a bar that follows a value.
class Drifter : public Component {
public:
    void Update() override {
        phase_ += 0.01f;
        if (phase_ > 1.0f) phase_ = 0.0f;
        Vector3 s = transform()->localScale();
        s.z = 1.0f + phase_ * 0.001f;
        transform()->SetLocalScale(s);
    }

private:
    float phase_ = 0.0f;
};

// A screen: a canvas with 1,000 rectangles under a few panels, the first 800 of them moving
// endlessly to and fro, as the swipe guide's hand does.
std::vector<RectTransform*> BuildScreen() {
    Scene::Get().Reset();
    TweenManager::SetCapacity(800, 200);
    auto* canvas =
        static_cast<RectTransform*>(GameObject::Create("Canvas", GameObject::TransformKind::Rect)->transform());
    canvas->SetSizeDelta({1080, 1920});
    std::vector<RectTransform*> panels;
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = GameObject::Create("Panel", GameObject::TransformKind::Rect);
        panel->transform()->SetParent(canvas, false);
        panels.push_back(static_cast<RectTransform*>(panel->transform()));
    }
    std::vector<RectTransform*> items;
    for (int i = 0; i < kObjects - 11; ++i) {
        GameObject* g = GameObject::Create("Item", GameObject::TransformKind::Rect);
        g->transform()->SetParent(panels[static_cast<size_t>(i) % panels.size()], false);
        g->AddComponent<Drifter>();
        items.push_back(static_cast<RectTransform*>(g->transform()));
    }
    for (int i = 0; i < kTweens; ++i) {
        auto* r = items[static_cast<size_t>(i)];
        if (i % 2 == 0) {
            TransformTweens::LocalMoveX(r, 400.0f, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
        } else {
            TransformTweens::AnchorPos(r, {0.0f, 300.0f}, 0.5f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
        }
    }
    Scene::Get().Step(kFrame); // everything started and woken
    return items;
}

void BM_EngineFrame(benchmark::State& state) {
    BuildScreen();
    for (int i = 0; i < 120; ++i) Scene::Get().Step(kFrame);
    long long allocations = 0;
    for (auto _ : state) {
        long long before = AllocationCount();
        Scene::Get().Step(kFrame);
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(Scene::Get().objectCount());
    state.counters["tweens"] = TweenManager::ActiveCount();
    Scene::Get().Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// Starts tweens with `start`, counting the allocations of the starts only; every 100 starts the
// tweens are killed and one tween pass frees their records for reuse.
template <class Start>
void RunStarts(benchmark::State& state, Start start) {
    std::vector<RectTransform*> items = BuildScreen();
    TweenManager::KillAll();
    TweenManager::Update(0.0f);
    // Warm: one round of starts grows nothing after this.
    for (int i = 0; i < 100; ++i) start(items[static_cast<size_t>(i)]);
    TweenManager::KillAll();
    TweenManager::Update(0.0f);
    long long allocations = 0;
    long long starts = 0;
    size_t i = 0;
    for (auto _ : state) {
        long long before = AllocationCount();
        Tween t = start(items[i]);
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(t);
        ++starts;
        if (++i == 100) {
            i = 0;
            state.PauseTiming();
            TweenManager::KillAll();
            TweenManager::Update(0.0f);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_start"] = benchmark::Counter(static_cast<double>(allocations) / double(starts));
    Scene::Get().Reset();
}

void BM_TweenStart_LocalMoveX(benchmark::State& state) {
    RunStarts(state, [](RectTransform* r) { return TransformTweens::LocalMoveX(r, 100.0f, 0.4f); });
}
BENCHMARK(BM_TweenStart_LocalMoveX);

void BM_TweenStart_RotateWithCallback(benchmark::State& state) {
    RunStarts(state, [](RectTransform* r) {
        return TransformTweens::Rotate(r, {0, 0, 10}, 0.4f).OnComplete([r] { r->SetLocalScale({1, 1, 1}); });
    });
}
BENCHMARK(BM_TweenStart_RotateWithCallback);

void BM_TweenStart_GenericFloat(benchmark::State& state) {
    static float alpha = 1.0f;
    RunStarts(state, [](RectTransform* r) {
        return Tweens::To<float>([] { return alpha; }, [](float v) { alpha = v; }, 0.0f, 1.0f).SetTarget(r);
    });
}
BENCHMARK(BM_TweenStart_GenericFloat);

// The floating value tip: a sequence with a rise, an on-play and an on-complete callback.
void BM_TweenStart_TipSequence(benchmark::State& state) {
    RunStarts(state, [](RectTransform* r) -> Tween {
        Sequence s = Tweens::Sequence();
        s.Append(TransformTweens::AnchorPos(r, r->anchoredPosition() + Vector2{0, 15}, 1.0f));
        s.OnPlay([r] { TransformTweens::Scale(r, 0.0f, 1.0f); });
        s.OnComplete([r] { r->gameObject()->SetActive(false); });
        return s;
    });
}
BENCHMARK(BM_TweenStart_TipSequence);

// For contrast: a callback that captures more than the 48 bytes kept inline goes to the heap
// (one allocation per start), which shows the counter counts.
void BM_TweenStart_OversizedCallback(benchmark::State& state) {
    RunStarts(state, [](RectTransform* r) {
        struct Big {
            double pad[8];
        } big{};
        return TransformTweens::LocalMoveX(r, 1.0f, 1.0f).OnComplete([r, big] {
            r->SetLocalScale({float(big.pad[0]), 1, 1});
        });
    });
}
BENCHMARK(BM_TweenStart_OversizedCallback);

} // namespace

BENCHMARK_MAIN();
