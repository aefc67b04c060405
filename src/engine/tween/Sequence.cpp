/*
 * Lays out a sequence's time line by resolving the handle to its TweenCore and handing tweens and
 * callbacks, with their times, to TweenManager. Appending uses the sequence's present span as the
 * time, so the order of calls matters. If the sequence's own handle does not resolve, the calls do
 * nothing and still return it for chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/scene/Debug.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace engine {

namespace {
// Negative, infinite and NaN times become 0, so Insert(-1, tween) asks for the start.
double Seconds(float s) { return (std::isfinite(s) && s > 0.0f) ? double(s) : 0.0; }
} // namespace

Sequence& Sequence::Add(double at, Tween tween, bool join) {
    TweenCore* seq = Resolve();
    if (!seq || seq->state != TweenCore::State::Active) return *this;
    TweenCore* child = tween.Resolve();
    if (!child) {
        Debug::LogError("tween: cannot add a tween that does not exist (or has ended) to a sequence");
        return *this;
    }
    TweenManager::AddToSequence(*seq, at, child->index, join);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TweenCore* seq = Resolve();
    // The 0.0 is never used, because Add resolves the handle again and returns early.
    return Add(seq ? seq->span : 0.0, tween, false);
}

Sequence& Sequence::Join(Tween tween) { return Add(0.0, tween, true); }

Sequence& Sequence::Insert(float seconds, Tween tween) { return Add(Seconds(seconds), tween, false); }

Sequence& Sequence::AppendInterval(float seconds) {
    TweenCore* seq = Resolve();
    if (!seq || seq->state != TweenCore::State::Active) return *this;
    // The span is changed here and not through TweenManager, so this method makes the check
    // itself.
    if (seq->startupDone) {
        Debug::LogError("tween: cannot add to a sequence that has already started");
        return *this;
    }
    seq->span += Seconds(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    TweenCore* seq = Resolve();
    if (seq) TweenManager::AddCallbackToSequence(*seq, seq->span, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback fn) {
    TweenCore* seq = Resolve();
    if (seq) TweenManager::AddCallbackToSequence(*seq, Seconds(seconds), std::move(fn));
    return *this;
}

} // namespace engine
