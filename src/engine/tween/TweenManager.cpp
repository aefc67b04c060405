#include "engine/tween/TweenManager.h"

#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/EaseFunctions.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Index
//   1. Pools: blocks of records that never move, free lists per kind, the running list.
//   2. Stepping: delay, start, Goto (tweens and sequences), traversal of a time line.
//   3. Control: kill, complete, play, restart, with the deferral needed while a tween steps.
//   4. Sequences: adding items, laying out the time line.

namespace engine {

namespace {

constexpr uint32_t kBlockSize = 64;
constexpr uint32_t kNone = Tween::kNoneIndex;
// Seconds within which a position counts as the end: frame lengths are floats and add up
// with rounding.
constexpr double kEndSlack = 1e-6;
constexpr size_t kSequenceItemsReserve = 8;

// ------------------------------------------------------------------------------------------
// 1. Pools

struct Pools {
    std::vector<std::unique_ptr<TweenCore[]>> blocks;
    std::vector<TweenCore*> records; // by index; the records themselves never move
    std::vector<uint32_t> freeTweens;
    std::vector<uint32_t> freeSequences;
    int tweenRecords = 0;
    int sequenceRecords = 0;
    int used = 0;
    std::vector<uint32_t> running; // roots (not nested), in order of creation
    bool updating = false;
    int firing = 0; // callbacks running right now (records must not be freed under them)
    bool hooked = false;
};

Pools& P() {
    static Pools pools;
    return pools;
}

TweenCore& Rec(uint32_t index) { return *P().records[index]; }

void Grow(bool sequence, uint32_t count) {
    Pools& p = P();
    uint32_t blocks = (count + kBlockSize - 1) / kBlockSize;
    for (uint32_t b = 0; b < blocks; ++b) {
        auto block = std::make_unique<TweenCore[]>(kBlockSize);
        auto first = static_cast<uint32_t>(p.records.size());
        auto& freeList = sequence ? p.freeSequences : p.freeTweens;
        freeList.reserve(freeList.size() + kBlockSize);
        for (uint32_t i = 0; i < kBlockSize; ++i) {
            TweenCore& c = block[i];
            c.index = first + i;
            c.kind = sequence ? TweenCore::Kind::Sequence : TweenCore::Kind::Tweener;
            if (sequence) c.items.reserve(kSequenceItemsReserve);
            p.records.push_back(&c);
        }
        // Lowest index handed out first.
        for (uint32_t i = kBlockSize; i-- > 0;) freeList.push_back(first + i);
        p.blocks.push_back(std::move(block));
        (sequence ? p.sequenceRecords : p.tweenRecords) += static_cast<int>(kBlockSize);
    }
    p.running.reserve(p.records.size());
}

void EnsureHooked() {
    Pools& p = P();
    if (p.hooked) return;
    p.hooked = true;
    Scene::Get().AddHook(FramePhase::Tweens, [] { TweenManager::Update(Time::deltaTime()); });
    Scene::Get().AddResetListener([] { TweenManager::Clear(); });
    Scene::Get().AddWakeProbe([] { return TweenManager::PlayingCount() > 0 ? 0.0 : Scene::kNeverNeeded; });
}

void ResetProgress(TweenCore& c) {
    c.delayElapsed = 0.0;
    c.position = 0.0;
    c.increments = 0;
    c.wrapsDone = 0;
    c.completedLoops = 0;
    c.startupDone = false;
    c.startFired = false;
    c.playFired = false;
    c.complete = false;
    c.busy = false;
    c.pendingComplete = false;
    c.pendingKill = false;
    c.pendingRestart = false;
    c.freshLoop = true;
}

void InitRecord(TweenCore& c, float duration) {
    bool sequence = c.kind == TweenCore::Kind::Sequence;
    c.duration = (std::isfinite(duration) && duration > 0.0f) ? double(duration) : 0.0;
    c.delay = 0.0f;
    c.loops = 1;
    c.loopType = LoopType::Restart;
    c.ease = sequence ? Ease::Linear : Ease::OutQuad;
    c.autoKill = true;
    c.relative = false;
    c.from = false;
    c.playing = true;
    c.hasTarget = false;
    c.nested = false;
    c.parent = kNone;
    c.lastInsert = 0.0;
    c.span = 0.0;
    ResetProgress(c);
}

void Release(TweenCore& c) {
    for (auto& item : c.items) {
        if (item.child != kNone) Release(Rec(item.child));
    }
    c.items.clear(); // keeps its capacity for the next sequence
    c.DestroyTweener();
    c.onPlay = nullptr;
    c.onStart = nullptr;
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.onComplete = nullptr;
    c.onKill = nullptr;
    c.target = nullptr;
    c.hasTarget = false;
    c.state = TweenCore::State::Free;
    if (++c.generation == 0) c.generation = 1;
    Pools& p = P();
    (c.kind == TweenCore::Kind::Sequence ? p.freeSequences : p.freeTweens).push_back(c.index);
    --p.used;
}

// ------------------------------------------------------------------------------------------
// 2. Stepping

void Fire(TweenCallback& fn) {
    if (!fn) return;
    ++P().firing;
    try {
        fn();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    --P().firing;
}

bool Alive(const TweenCore& root) { return root.state == TweenCore::State::Active; }

void KillInternal(TweenCore& c) {
    if (c.state != TweenCore::State::Active) return;
    c.state = TweenCore::State::Killed;
    c.playing = false;
    Fire(c.onKill);
}

int EffectiveLoops(const TweenCore& c) {
    if (c.loops < 0) return c.nested ? 1 : -1;
    return c.loops == 0 ? 1 : c.loops;
}

// Seconds of all loops (endless: infinity), without the delay.
double FullDuration(const TweenCore& c) {
    int loops = EffectiveLoops(c);
    if (loops < 0) return c.duration > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return c.duration * loops;
}

// Lays out a sequence's time line (and those of the sequences it holds): sorts the items by
// start, keeping the order of adding among equal starts, and measures one loop.
double LayOut(TweenCore& c) {
    if (c.kind != TweenCore::Kind::Sequence) return c.duration;
    std::stable_sort(c.items.begin(), c.items.end(),
                     [](const TweenCore::Item& a, const TweenCore::Item& b) { return a.start < b.start; });
    double end = c.span;
    for (auto& item : c.items) {
        if (item.child == kNone) {
            end = std::max(end, item.start);
            continue;
        }
        TweenCore& child = Rec(item.child);
        LayOut(child);
        end = std::max(end, item.start + double(child.delay) + FullDuration(child));
    }
    c.duration = end;
    return end;
}

// Where a position (seconds since the start, all loops) falls: which loop, how far into it,
// and whether it is the end of the last loop.
struct Place {
    int64_t loop = 0;
    double local = 0.0;
    bool done = false;
};

Place Locate(const TweenCore& c, double position) {
    double d = c.duration;
    int loops = EffectiveLoops(c);
    if (d <= 0.0) return {loops < 0 ? 0 : loops - 1, 0.0, true};
    if (loops >= 0 && position >= d * loops - kEndSlack) return {loops - 1, d, true};
    auto loop = static_cast<int64_t>(std::floor(position / d));
    if (loop < 0) loop = 0;
    double local = std::max(0.0, position - double(loop) * d);
    return {loop, local, false};
}

// Linear progress within the loop, 0..1, backwards on the odd loops of a yoyo.
double LoopProgress(const TweenCore& c, const Place& at) {
    double lin = c.duration > 0.0 ? at.local / c.duration : 1.0;
    if (c.loopType == LoopType::Yoyo && (at.loop % 2) == 1) lin = 1.0 - lin;
    return lin;
}

// A sequence's time line position for a place: its ease bends time.
double TimelineAt(const TweenCore& c, const Place& at) {
    double lin = LoopProgress(c, at);
    // Linear (the default) stays in double precision, so items meet the time line exactly.
    if (c.ease == Ease::Linear) return lin * c.duration;
    return double(EaseFunctions::Evaluate(c.ease, static_cast<float>(lin))) * c.duration;
}

void Goto(TweenCore& root, TweenCore& c, double position, bool fire);

void Startup(TweenCore& c) {
    if (c.startupDone) return;
    c.startupDone = true;
    if (c.kind == TweenCore::Kind::Sequence) {
        if (!c.nested) LayOut(c);
    } else if (c.tweener) {
        try {
            c.tweener->Startup(c.relative, c.from);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

// Adds `n` loop ends' worth of change to everything a sequence holds (incremental loops).
void AddIncrements(TweenCore& seq, int64_t n) {
    for (auto& item : seq.items) {
        if (item.child == kNone) continue;
        TweenCore& child = Rec(item.child);
        int64_t perLoop = child.loopType == LoopType::Incremental ? EffectiveLoops(child) : 1;
        if (child.kind == TweenCore::Kind::Sequence) {
            AddIncrements(child, n * perLoop);
        } else {
            child.increments += n * perLoop;
        }
    }
}

void Rewind(TweenCore& root, TweenCore& c);

// Puts every item that has started back to its start, last item first, without callbacks.
void RewindItems(TweenCore& root, TweenCore& seq) {
    for (size_t i = seq.items.size(); i-- > 0;) {
        uint32_t idx = seq.items[i].child;
        if (idx == kNone) continue;
        TweenCore& child = Rec(idx);
        if (!child.startupDone) continue;
        if (child.hasTarget && !child.target) continue;
        Rewind(root, child);
        if (!Alive(root)) return;
    }
}

// Back to the start of the first loop, without callbacks; the start values stay as read.
void Rewind(TweenCore& root, TweenCore& c) {
    if (!c.startupDone) return;
    if (c.kind == TweenCore::Kind::Sequence) {
        if (c.wrapsDone != 0) {
            AddIncrements(c, -c.wrapsDone);
            c.wrapsDone = 0;
        }
        RewindItems(root, c);
        c.position = 0.0;
        c.completedLoops = 0;
        c.complete = false;
        c.freshLoop = true;
    } else if (c.duration <= 0.0) {
        // A tween of no length is at its end wherever it is; rewound, it shows its start.
        if (c.tweener) c.tweener->Apply(EaseFunctions::Evaluate(c.ease, 0.0f), c.increments);
        c.position = 0.0;
        c.completedLoops = 0;
        c.complete = false;
    } else {
        Goto(root, c, 0.0, false);
    }
}

// Records where a step ended and calls back: OnUpdate, OnStepComplete (once per step that
// ended one or more loops, unless the sequence code reported them already), OnComplete.
void Finish(TweenCore& root, TweenCore& c, const Place& at, int previousLoops, bool fire, bool loopsReported) {
    int loops = EffectiveLoops(c);
    c.completedLoops = at.done ? std::max(loops, 1) : static_cast<int>(std::min<int64_t>(at.loop, INT32_MAX));
    if (fire) {
        Fire(c.onUpdate);
        if (!Alive(root)) return;
        if (!loopsReported && c.completedLoops > previousLoops) {
            Fire(c.onStepComplete);
            if (!Alive(root)) return;
        }
    }
    if (!at.done) {
        c.complete = false;
        return;
    }
    if (c.complete) return;
    c.complete = true;
    if (fire) {
        Fire(c.onComplete);
        if (!Alive(root)) return;
    }
    if (!c.nested && c.autoKill) KillInternal(c);
}

void GotoTweener(TweenCore& root, TweenCore& c, double position, bool fire) {
    Place at = Locate(c, position);
    int previousLoops = c.completedLoops;
    int64_t increments = c.increments + (c.loopType == LoopType::Incremental ? at.loop : 0);
    float eased = EaseFunctions::Evaluate(c.ease, static_cast<float>(LoopProgress(c, at)));
    if (c.tweener) {
        try {
            c.tweener->Apply(eased, increments);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    c.position = position;
    if (!Alive(root)) return;
    Finish(root, c, at, previousLoops, fire, false);
}

// Moves a sequence's time line from `from` to `to` (either way), bringing each item there.
// `inclusive`: a callback exactly at `from` counts as passed (the start of a forward loop).
void Traverse(TweenCore& root, TweenCore& seq, double from, double to, bool inclusive, bool fire) {
    const bool forward = to >= from;
    const size_t count = seq.items.size();
    for (size_t n = 0; n < count; ++n) {
        size_t i = forward ? n : count - 1 - n;
        TweenCore::Item& item = seq.items[i];
        if (item.child == kNone) {
            if (!fire) continue;
            bool passed = forward ? ((inclusive ? item.start >= from : item.start > from) && item.start <= to)
                                  : (item.start >= to && item.start < from);
            if (passed) {
                Fire(item.callback);
                if (!Alive(root)) return;
            }
            continue;
        }
        TweenCore& child = Rec(item.child);
        double childStart = item.start + double(child.delay);
        if (forward) {
            if (childStart > to) continue; // not reached yet
        } else if (!child.startupDone) {
            continue;
        }
        double local = std::clamp(to - childStart, 0.0, FullDuration(child));
        if (child.startupDone && local == child.position && child.complete == (local >= FullDuration(child))) continue;
        if (child.hasTarget && !child.target) {
            // Something this sequence animates is gone: the whole sequence ends.
            KillInternal(root);
            return;
        }
        if (!child.startupDone) {
            Startup(child);
            if (fire && !child.startFired) {
                child.startFired = true;
                Fire(child.onStart);
                if (!Alive(root)) return;
            }
        }
        Goto(root, child, local, fire);
        if (!Alive(root)) return;
    }
}

void GotoSequence(TweenCore& root, TweenCore& c, double position, bool fire) {
    if (position < c.position) {
        // Backwards (a nested sequence under a yoyo, or a rewind): back to the start, then
        // forward again in silence.
        Rewind(root, c);
        if (!Alive(root) || position <= 0.0) return;
        fire = false;
    }
    int previousLoops = c.completedLoops;
    if (c.duration <= 0.0) {
        // An empty time line, or one of callbacks at 0 only: everything happens at once.
        if (c.freshLoop) {
            c.freshLoop = false;
            Traverse(root, c, 0.0, 0.0, true, fire);
            if (!Alive(root)) return;
        }
        c.position = 0.0;
        Finish(root, c, Locate(c, 0.0), previousLoops, fire, false);
        return;
    }
    Place was = Locate(c, c.position);
    Place now = Locate(c, position);
    bool inclusive = c.freshLoop;
    double cursor = c.freshLoop ? 0.0 : TimelineAt(c, was);
    c.freshLoop = false;
    for (int64_t loop = was.loop; loop < now.loop; ++loop) {
        bool backwards = c.loopType == LoopType::Yoyo && (loop % 2) == 1;
        double loopEnd = backwards ? 0.0 : c.duration;
        Traverse(root, c, cursor, loopEnd, inclusive, fire);
        if (!Alive(root)) return;
        inclusive = false;
        c.completedLoops = static_cast<int>(std::min<int64_t>(loop + 1, INT32_MAX));
        if (fire) {
            Fire(c.onStepComplete);
            if (!Alive(root)) return;
        }
        if (c.loopType == LoopType::Yoyo) {
            cursor = loopEnd;
            continue;
        }
        if (c.loopType == LoopType::Incremental) {
            AddIncrements(c, 1);
            ++c.wrapsDone;
        }
        RewindItems(root, c);
        if (!Alive(root)) return;
        cursor = 0.0;
        inclusive = true;
    }
    Traverse(root, c, cursor, TimelineAt(c, now), inclusive, fire);
    if (!Alive(root)) return;
    c.position = position;
    // The loop ends passed above were reported one by one; the end of the last loop is
    // reported by Finish.
    Finish(root, c, now, static_cast<int>(std::min<int64_t>(now.loop, INT32_MAX)), fire, false);
}

void Goto(TweenCore& root, TweenCore& c, double position, bool fire) {
    double full = FullDuration(c);
    if (!(position >= 0.0)) position = 0.0;
    if (position > full) position = full;
    if (c.kind == TweenCore::Kind::Sequence) {
        GotoSequence(root, c, position, fire);
    } else {
        GotoTweener(root, c, position, fire);
    }
}

// Starts a root if needed and moves it to `position`.
void Advance(TweenCore& c, double position) {
    if (!c.startupDone) {
        Startup(c);
        if (!Alive(c)) return;
    }
    if (!c.startFired) {
        c.startFired = true;
        Fire(c.onStart);
        if (!Alive(c)) return;
    }
    if (!c.playFired && c.playing) {
        c.playFired = true;
        Fire(c.onPlay);
        if (!Alive(c)) return;
    }
    Goto(c, c, position, true);
}

void ProcessPending(TweenCore& c) {
    if (!Alive(c)) return;
    if (c.pendingRestart) {
        c.pendingRestart = false;
        TweenManager::RestartRecord(c);
    }
    if (c.pendingComplete) {
        c.pendingComplete = false;
        TweenManager::CompleteRecord(c);
    }
    if (c.pendingKill) {
        c.pendingKill = false;
        KillInternal(c);
    }
}

void StepRoot(TweenCore& c, double dt) {
    if (c.state != TweenCore::State::Active || c.nested) return;
    if (c.hasTarget && !c.target) {
        KillInternal(c);
        return;
    }
    if (!c.playing || c.complete) return;
    if (c.delayElapsed < c.delay) {
        double need = double(c.delay) - c.delayElapsed;
        if (dt + 1e-9 < need) {
            c.delayElapsed += dt;
            return;
        }
        c.delayElapsed = c.delay;
        dt = std::max(0.0, dt - need);
    }
    c.busy = true;
    Advance(c, c.position + dt);
    c.busy = false;
    ProcessPending(c);
}

// The length of one loop of a sequence's time line as laid out so far (before it starts).
double SpanOf(const TweenCore& core) {
    if (core.kind != TweenCore::Kind::Sequence || core.startupDone) return core.duration;
    double end = core.span;
    for (const auto& item : core.items) {
        if (item.child == kNone) continue;
        const TweenCore& child = Rec(item.child);
        end = std::max(end, item.start + double(child.delay) + SpanOf(child) * std::max(EffectiveLoops(child), 1));
    }
    return end;
}

bool IsAncestorOrSelf(const TweenCore& maybeAncestor, const TweenCore& c) {
    for (const TweenCore* t = &c; t; t = t->parent == kNone ? nullptr : &Rec(t->parent)) {
        if (t == &maybeAncestor) return true;
    }
    return false;
}

} // namespace

// ------------------------------------------------------------------------------------------
// Public side

void TweenManager::SetCapacity(int tweens, int sequences) {
    EnsureHooked();
    Pools& p = P();
    if (tweens > p.tweenRecords) Grow(false, static_cast<uint32_t>(tweens - p.tweenRecords));
    if (sequences > p.sequenceRecords) Grow(true, static_cast<uint32_t>(sequences - p.sequenceRecords));
}

int TweenManager::TweenCapacity() { return P().tweenRecords; }
int TweenManager::SequenceCapacity() { return P().sequenceRecords; }

int TweenManager::PlayingCount() {
    int n = 0;
    for (uint32_t idx : P().running) {
        const TweenCore& c = Rec(idx);
        if (c.state == TweenCore::State::Active && !c.nested && c.playing && !c.complete) ++n;
    }
    return n;
}

int TweenManager::ActiveCount() {
    int n = 0;
    for (uint32_t idx : P().running) {
        const TweenCore& c = Rec(idx);
        if (c.state == TweenCore::State::Active && !c.nested) ++n;
    }
    return n;
}

int TweenManager::UsedRecordCount() { return P().used; }

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    Pools& p = P();
    int killed = 0;
    // Indexed: completing a tween may start others.
    for (size_t i = 0; i < p.running.size(); ++i) {
        TweenCore& c = Rec(p.running[i]);
        if (c.state != TweenCore::State::Active || c.nested || c.target.get() != target) continue;
        KillRecord(c, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    Pools& p = P();
    int killed = 0;
    for (size_t i = 0; i < p.running.size(); ++i) {
        TweenCore& c = Rec(p.running[i]);
        if (c.state != TweenCore::State::Active || c.nested) continue;
        KillRecord(c, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::Clear() {
    Pools& p = P();
    if (p.updating || p.firing > 0) {
        // Freed after the pass (the next one when called back outside it); nothing is called back.
        for (uint32_t idx : p.running) {
            TweenCore& c = Rec(idx);
            if (c.state == TweenCore::State::Active) c.state = TweenCore::State::Killed;
        }
        return;
    }
    for (uint32_t idx : p.running) {
        TweenCore& c = Rec(idx);
        if (!c.nested && c.state != TweenCore::State::Free) Release(c);
    }
    p.running.clear();
}

void TweenManager::Update(float dt) {
    Pools& p = P();
    if (p.updating) return; // a callback stepping the frame again would corrupt the pass
    double step = (std::isfinite(dt) && dt > 0.0f) ? double(dt) : 0.0;
    p.updating = true;
    // Indexed: tweens started by callbacks are appended and take their first step in this pass.
    for (size_t i = 0; i < p.running.size(); ++i) StepRoot(Rec(p.running[i]), step);
    p.updating = false;
    size_t kept = 0;
    for (uint32_t idx : p.running) {
        TweenCore& c = Rec(idx);
        if (c.nested) continue; // owned by its sequence now
        if (c.state == TweenCore::State::Active) {
            p.running[kept++] = idx;
        } else if (c.state == TweenCore::State::Killed) {
            Release(c);
        }
    }
    p.running.resize(kept);
}

TweenCore* TweenManager::Resolve(uint32_t index, uint32_t generation) {
    Pools& p = P();
    if (index >= p.records.size()) return nullptr;
    TweenCore* c = p.records[index];
    if (c->generation != generation || c->state == TweenCore::State::Free) return nullptr;
    return c;
}

TweenCore* TweenManager::RecordAt(uint32_t index) { return &Rec(index); }

TweenCore* TweenManager::CreateRecord(bool sequence, float duration) {
    EnsureHooked();
    Pools& p = P();
    auto& freeList = sequence ? p.freeSequences : p.freeTweens;
    if (freeList.empty()) Grow(sequence, kBlockSize);
    uint32_t idx = freeList.back();
    freeList.pop_back();
    TweenCore& c = Rec(idx);
    InitRecord(c, duration);
    c.state = TweenCore::State::Active;
    ++p.used;
    p.running.push_back(idx);
    return &c;
}

Tween TweenManager::HandleOf(const TweenCore& core) { return Tween(core.index, core.generation); }

Sequence TweenManager::SequenceHandleOf(const TweenCore& core) { return Sequence(HandleOf(core)); }

// ------------------------------------------------------------------------------------------
// 3. Control

void TweenManager::KillRecord(TweenCore& c, bool complete) {
    if (c.nested || c.state != TweenCore::State::Active) return;
    if (complete) {
        if (c.busy) {
            c.pendingComplete = true;
            c.pendingKill = true;
            return;
        }
        CompleteRecord(c);
    }
    KillInternal(c);
}

void TweenManager::CompleteRecord(TweenCore& c) {
    if (c.nested || c.state != TweenCore::State::Active || c.complete) return;
    if (EffectiveLoops(c) < 0) return;
    if (c.busy) {
        c.pendingComplete = true;
        return;
    }
    if (c.hasTarget && !c.target) {
        KillInternal(c);
        return;
    }
    c.delayElapsed = c.delay;
    c.busy = true;
    Advance(c, FullDuration(c));
    c.busy = false;
    ProcessPending(c);
}

void TweenManager::PlayRecord(TweenCore& c) {
    if (c.nested || c.state != TweenCore::State::Active || c.playing || c.complete) return;
    c.playing = true;
    if (c.startupDone) {
        c.playFired = true;
        Fire(c.onPlay);
    } else {
        c.playFired = false;
    }
}

void TweenManager::RestartRecord(TweenCore& c) {
    if (c.nested || c.state != TweenCore::State::Active) return;
    if (c.busy) {
        c.pendingRestart = true;
        return;
    }
    if (c.startupDone && !(c.hasTarget && !c.target)) {
        c.busy = true;
        Rewind(c, c);
        c.busy = false;
        if (!Alive(c)) return;
    }
    bool wasPlaying = c.playing && !c.complete;
    c.position = 0.0;
    c.completedLoops = 0;
    c.complete = false;
    c.delayElapsed = 0.0;
    c.freshLoop = true;
    c.playing = true;
    if (!wasPlaying) c.playFired = false;
}

// ------------------------------------------------------------------------------------------
// 4. Sequences

bool TweenManager::AddToSequence(TweenCore& seq, double at, uint32_t childIndex, bool join) {
    if (seq.kind != TweenCore::Kind::Sequence || seq.state != TweenCore::State::Active) return false;
    if (seq.startupDone) {
        Debug::LogError("tween: cannot add to a sequence that has already started");
        return false;
    }
    if (childIndex >= P().records.size()) {
        Debug::LogError("tween: cannot add a tween that does not exist to a sequence");
        return false;
    }
    TweenCore& child = Rec(childIndex);
    if (child.state != TweenCore::State::Active) {
        Debug::LogError("tween: cannot add a tween that has ended to a sequence");
        return false;
    }
    if (child.nested) {
        Debug::LogError("tween: cannot add a tween that already belongs to a sequence");
        return false;
    }
    if (child.startupDone || child.delayElapsed > 0.0) {
        Debug::LogError("tween: cannot add a tween that has already started to a sequence");
        return false;
    }
    if (IsAncestorOrSelf(child, seq)) {
        Debug::LogError("tween: cannot add a sequence to itself");
        return false;
    }
    if (join) at = seq.lastInsert;
    if (!(at >= 0.0)) at = 0.0;
    child.nested = true;
    child.parent = seq.index;
    child.playing = true;
    seq.items.push_back({childIndex, at, {}});
    seq.lastInsert = at;
    if (child.kind == TweenCore::Kind::Sequence) LayOut(child);
    seq.span = std::max(seq.span, at + double(child.delay) + FullDuration(child));
    return true;
}

bool TweenManager::AddCallbackToSequence(TweenCore& seq, double at, TweenCallback fn) {
    if (seq.kind != TweenCore::Kind::Sequence || seq.state != TweenCore::State::Active) return false;
    if (seq.startupDone) {
        Debug::LogError("tween: cannot add to a sequence that has already started");
        return false;
    }
    if (!(at >= 0.0)) at = 0.0;
    seq.items.push_back({kNone, at, std::move(fn)});
    seq.span = std::max(seq.span, at);
    return true;
}

float TweenManager::SequenceSpan(const TweenCore& core) { return static_cast<float>(SpanOf(core)); }

} // namespace engine
