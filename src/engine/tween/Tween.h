#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/SmallFunction.h"

#include <cstdint>

namespace engine {

class TweenCore;
class TweenManager;

// A callback of a tween. Lambdas capturing up to 48 bytes are stored without allocation.
using TweenCallback = SmallFunction<void(), 48>;

// A handle to a running animation of a value (made by Tweens::To, a shortcut such as
// TransformTweens::Move, or Tweens::Sequence). Cheap to copy: an index and a generation into
// the tween pool, so a handle stays safe after its tween has ended: IsActive() is then false
// and every other call does nothing.
//
// Life of a tween: it is created playing, waits for its delay, then starts (reads its start
// value from the property and calls OnStart and OnPlay), steps once per frame in the frame's
// Tweens phase (OnUpdate), and completes (OnComplete). By default it is then killed (OnKill)
// and its handle turns inactive. A tween whose target (SetTarget, or the object a shortcut
// animates) has been destroyed is killed before its next step: OnKill is called, nothing else.
//
// Timing: a tween takes its first step in the first Tweens phase after it was created (a
// tween made by another tween's callback: later in the same pass), with that frame's whole
// time. A tween of 0 s writes its end value at that first step and completes there; so two
// tweens of one property made together run in order of making: a 0 s one made first snaps the
// value, and the second one starts from it.
//
// Setters return the handle, so they chain: TransformTweens::Scale(t, {2,2,2}, 1).SetEase(Ease::Linear).
// Settings that shape the run (ease, loops, delay, relative, from) are meant to be given right
// after creation; SetDelay and From after the tween has started have no effect.
//
// A tween added to a sequence belongs to it: its own Pause, Play, Restart, Complete and Kill do
// nothing, and its delay counts from its place in the sequence.
class Tween {
public:
    Tween() = default;

    // The tween exists: created and not killed (completion kills unless SetAutoKill(false)).
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    // Has reached its end (only observable with SetAutoKill(false) or inside OnComplete).
    bool IsComplete() const;
    // Seconds of one loop, without the delay; 0 when not active. For a sequence, the span of
    // what it holds (known once the sequence has started or from what was added so far).
    float Duration() const;
    // Seconds run since the start (after the delay), all loops together.
    float Elapsed() const;
    int CompletedLoops() const;

    // Ends the tween now. complete: first jumps to its end (the end value, OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop and completes (OnComplete; killed if auto-kill).
    // Does nothing for endless loops.
    void Complete();
    Tween& Pause();
    // Resumes a paused tween (OnPlay is called again once it is past its delay).
    Tween& Play();
    // Back to the start value and playing again from its delay; the start value read at the
    // first start is kept.
    Tween& Restart();

    Tween& SetEase(Ease ease);
    // count: number of runs, -1 without end (a tween in a sequence runs once for -1).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds to wait before the start value is read and the tween runs.
    Tween& SetDelay(float seconds);
    // The object whose destruction ends the tween. Shortcuts set it themselves.
    Tween& SetTarget(Ref<Object> target);
    // false: the tween survives its completion (to be restarted); kill it when done with it.
    Tween& SetAutoKill(bool autoKill);
    // The end value given is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The end value given becomes the start; the tween runs to the value the property has.
    Tween& From();
    // Written values are rounded to whole numbers.
    Tween& SetSnapping(bool snapping = true);

    // On becoming playing: at the start (after the delay) and whenever Play resumes it.
    Tween& OnPlay(TweenCallback fn);
    // Once, at the start, before the first value is written.
    Tween& OnStart(TweenCallback fn);
    // After every step.
    Tween& OnUpdate(TweenCallback fn);
    // After a step that ended one or more loops (the last one too, before OnComplete).
    Tween& OnStepComplete(TweenCallback fn);
    // At the end of the last loop.
    Tween& OnComplete(TweenCallback fn);
    // When killed for any reason (completion with auto-kill, Kill, a destroyed target).
    Tween& OnKill(TweenCallback fn);

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

    // The handle of no tween.
    static constexpr uint32_t kNoneIndex = 0xFFFFFFFFu;

protected:
    TweenCore* Resolve() const;

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = kNoneIndex;
    uint32_t generation_ = 0;
};

} // namespace engine
