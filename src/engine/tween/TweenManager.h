#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class TweenCore;

// Owns every tween: pools of records, the list of running tweens, and their stepping in the
// scene's FramePhase::Tweens (the hook is added on first use). Scene::Reset forgets every
// tween without calling back.
//
// Pools: SetCapacity makes the records ahead of time; past that the pools grow in blocks, they
// never refuse a tween. Once records are warm, starting a tween allocates nothing (for value
// drivers and callbacks that fit their inline buffers, as the shortcuts' do).
//
// Stepping works on the list as it stands: a tween killed by a callback is skipped, a tween
// started by a callback takes its first step in the same pass, records are freed only after
// the pass.
class TweenManager {
public:
    // Makes room for `tweens` tweens and `sequences` sequences at once.
    static void SetCapacity(int tweens, int sequences);
    // Records made so far, in use or free.
    static int TweenCapacity();
    static int SequenceCapacity();

    // Tweens and sequences that are active and not held by a sequence.
    static int ActiveCount();
    // Tweens and sequences that move: active, playing and not yet complete.
    static int PlayingCount();
    // Records in use (nested and killed-but-not-yet-freed ones included).
    static int UsedRecordCount();

    // Kills every tween (not held by a sequence) whose target is `target`; complete: jumps
    // them to their ends first. Returns how many were killed.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);

    // Forgets every tween without calling back (Scene::Reset does this).
    static void Clear();

    // One step of every running tween by `dt` seconds. The scene hook calls this with the
    // frame's delta time; tests may call it directly.
    static void Update(float dt);

    // Internal to the tween module (Tween, Sequence, Tweens).
    static TweenCore* Resolve(uint32_t index, uint32_t generation);
    static TweenCore* RecordAt(uint32_t index);
    static TweenCore* CreateRecord(bool sequence, float duration);
    static Tween HandleOf(const TweenCore& core);
    static Sequence SequenceHandleOf(const TweenCore& core);
    static void KillRecord(TweenCore& core, bool complete);
    static void CompleteRecord(TweenCore& core);
    static void PlayRecord(TweenCore& core);
    static void RestartRecord(TweenCore& core);
    static bool AddToSequence(TweenCore& sequence, double at, uint32_t child, bool join);
    static bool AddCallbackToSequence(TweenCore& sequence, double at, TweenCallback fn);
    static float SequenceSpan(const TweenCore& core);
};

} // namespace engine
