/*
 * Turns calls on a handle into reads and writes of its pooled record. Each public method here
 * starts with Resolve, and nearly all go on only if the record is Live. Plain settings are written
 * directly, while Kill, Complete, Play and Restart go to TweenManager, which puts completing and
 * restarting off until the tween's current step has ended.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace engine {

// Releasing a record raises its generation, so a handle (5, 1) finds nothing once record 5 is at
// generation 2.
TweenCore* Tween::Resolve() const {
    if (index_ == kNoneIndex) return nullptr;
    return TweenManager::Resolve(index_, generation_);
}

namespace {
// A killed record still resolves until the manager releases it, so a non-null pointer is not
// enough.
bool Live(const TweenCore* c) { return c && c->state == TweenCore::State::Active; }
} // namespace

bool Tween::IsActive() const { return Live(Resolve()); }

bool Tween::IsPlaying() const {
    const TweenCore* c = Resolve();
    if (!Live(c) || c->complete) return false;
    // A nested tween plays while its outermost sequence does.
    const TweenCore* root = c;
    while (root->nested) root = TweenManager::RecordAt(root->parent);
    return root->playing && !root->complete;
}

bool Tween::IsComplete() const {
    const TweenCore* c = Resolve();
    return Live(c) && c->complete;
}

float Tween::Duration() const {
    const TweenCore* c = Resolve();
    if (!Live(c)) return 0.0f;
    return c->kind == TweenCore::Kind::Sequence ? TweenManager::SequenceSpan(*c) : static_cast<float>(c->duration);
}

float Tween::Elapsed() const {
    const TweenCore* c = Resolve();
    // Without a Live test, an OnKill callback can still read how far the tween got.
    return c ? static_cast<float>(c->position) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenCore* c = Resolve();
    return c ? c->completedLoops : 0;
}

void Tween::Kill(bool complete) {
    if (TweenCore* c = Resolve(); Live(c)) TweenManager::KillRecord(*c, complete);
}

void Tween::Complete() {
    if (TweenCore* c = Resolve(); Live(c)) TweenManager::CompleteRecord(*c);
}

Tween& Tween::Pause() {
    // Nested tweens are ruled out here; the other controls leave that test to the manager. Delay
    // and position stay as they are, so Play goes on from the same point.
    if (TweenCore* c = Resolve(); Live(c) && !c->nested) c->playing = false;
    return *this;
}

Tween& Tween::Play() {
    if (TweenCore* c = Resolve(); Live(c)) TweenManager::PlayRecord(*c);
    return *this;
}

Tween& Tween::Restart() {
    if (TweenCore* c = Resolve(); Live(c)) TweenManager::RestartRecord(*c);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Resolve(); Live(c)) c->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* c = Resolve(); Live(c)) {
        // Any negative count means endless: -5 is stored as -1, and 0 as 1.
        c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once part of the delay has been waited. NaN, infinite and negative values become 0.
    if (TweenCore* c = Resolve(); Live(c) && !c->startupDone && c->delayElapsed == 0.0) {
        c->delay = (std::isfinite(seconds) && seconds > 0.0f) ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (TweenCore* c = Resolve(); Live(c)) {
        // Read before the move below, which may empty target. The flag lets the manager tell a
        // destroyed target from one never given.
        c->hasTarget = static_cast<bool>(target);
        c->target = std::move(target);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Resolve(); Live(c)) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // The flag is passed to the tweener once, at startup, so a later change could not take effect.
    if (TweenCore* c = Resolve(); Live(c) && !c->startupDone) c->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (TweenCore* c = Resolve(); Live(c) && !c->startupDone) c->from = true;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    // A sequence has no tweener, so the call does nothing there.
    if (TweenCore* c = Resolve(); Live(c) && c->tweener) c->tweener->SetSnapping(snapping);
    return *this;
}

// Each event keeps one callback: a second call replaces the first, and nullptr removes it.
Tween& Tween::OnPlay(TweenCallback fn) {
    if (TweenCore* c = Resolve(); Live(c)) c->onPlay = std::move(fn);
    return *this;
}

Tween& Tween::OnStart(TweenCallback fn) {
    if (TweenCore* c = Resolve(); Live(c)) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback fn) {
    if (TweenCore* c = Resolve(); Live(c)) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback fn) {
    if (TweenCore* c = Resolve(); Live(c)) c->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback fn) {
    if (TweenCore* c = Resolve(); Live(c)) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(TweenCallback fn) {
    // A tween already killed takes no callback, so one given too late is never called.
    if (TweenCore* c = Resolve(); Live(c)) c->onKill = std::move(fn);
    return *this;
}

} // namespace engine
