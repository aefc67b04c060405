#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweener.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The pooled record behind a Tween handle: settings, progress, callbacks, and either the
// ValueTweener (kept in an inline buffer when it fits) or, for a sequence, its items.
// Owned by TweenManager; code outside the tween module only reaches it through
// Tweens::Make, to place its ValueTweener.
class TweenCore {
public:
    enum class Kind : uint8_t { Tweener, Sequence };
    enum class State : uint8_t { Free, Active, Killed };

    // An item on a sequence's time line: a nested tween (index into the pool) or a callback.
    struct Item {
        uint32_t child = Tween::kNoneIndex;
        double start = 0.0; // seconds from the start of the time line
        TweenCallback callback;
    };

    static constexpr std::size_t kInlineTweenerBytes = 160;

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    ~TweenCore() { DestroyTweener(); }

    // Builds the value driver in place (on the heap when it does not fit the inline buffer).
    template <class TW, class... Args>
    TW* EmplaceTweener(Args&&... args) {
        static_assert(std::is_base_of_v<ValueTweener, TW>);
        DestroyTweener();
        TW* made;
        if constexpr (sizeof(TW) <= kInlineTweenerBytes && alignof(TW) <= alignof(std::max_align_t)) {
            made = ::new (static_cast<void*>(inlineTweener_)) TW(std::forward<Args>(args)...);
            tweenerOnHeap_ = false;
        } else {
            made = new TW(std::forward<Args>(args)...);
            tweenerOnHeap_ = true;
        }
        tweener = made;
        return made;
    }
    void DestroyTweener() {
        if (!tweener) return;
        if (tweenerOnHeap_) {
            delete tweener;
        } else {
            tweener->~ValueTweener();
        }
        tweener = nullptr;
    }

    // Identity.
    uint32_t index = 0;
    uint32_t generation = 1;
    Kind kind = Kind::Tweener;
    State state = State::Free;

    // Settings.
    double duration = 0.0; // one loop, seconds (a sequence: computed from its items)
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    bool relative = false;
    bool from = false;
    bool playing = true;
    bool hasTarget = false;
    Ref<Object> target;

    // Place.
    bool nested = false;
    uint32_t parent = Tween::kNoneIndex;

    // Progress.
    double delayElapsed = 0.0;
    double position = 0.0; // seconds since the start, all loops
    int64_t increments = 0; // whole changes added by an incremental parent sequence
    int64_t wrapsDone = 0; // incremental loop ends this sequence has passed on to its items
    int completedLoops = 0;
    bool startupDone = false;
    bool startFired = false;
    bool playFired = false;
    bool complete = false;
    bool busy = false; // a root inside its own step
    bool pendingComplete = false; // Complete asked for during its own step
    bool pendingKill = false;
    bool pendingRestart = false;
    bool freshLoop = true; // the next forward pass includes the time line's start

    TweenCallback onPlay, onStart, onUpdate, onStepComplete, onComplete, onKill;

    ValueTweener* tweener = nullptr;
    std::vector<Item> items; // sequences
    double lastInsert = 0.0; // where Join puts the next item
    double span = 0.0; // end of the time line so far

private:
    alignas(std::max_align_t) unsigned char inlineTweener_[kInlineTweenerBytes];
    bool tweenerOnHeap_ = false;
};

} // namespace engine
