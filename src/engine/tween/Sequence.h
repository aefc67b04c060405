#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of other tweens laid out on a time line (made by Tweens::Sequence). It plays
// like a tween: delay, loops (a restart loop rewinds what it holds, a yoyo loop plays the time
// line backwards, an incremental loop moves every held value on by its change), pause, play,
// callbacks; its ease defaults to Linear and bends its time line.
//
// Items are added before the sequence starts (in the frame it was made, before the Tweens
// phase); adding to a started sequence, or adding a tween that has already started or belongs
// to another sequence, is refused with an error in the log. An added tween leaves the list of
// running tweens: it starts when the sequence's time line reaches it (after its own delay) and
// reads its start value then.
//
// Callbacks on the time line run when playback passes their time, forwards or (yoyo)
// backwards; one at the very start runs when the sequence starts and again at the start of
// each restart or incremental loop (in a yoyo: when a backward loop arrives at it).
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the time line so far.
    Sequence& Append(Tween tween);
    // At the same time as the item added last (the start if none).
    Sequence& Join(Tween tween);
    // At `seconds` from the start of the time line.
    Sequence& Insert(float seconds, Tween tween);
    // Lengthens the time line by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float seconds, TweenCallback fn);

    // The handle setters, returning the sequence.
    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        Tween::SetLoops(count, type);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetTarget(Ref<Object> target) {
        Tween::SetTarget(std::move(target));
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& Pause() {
        Tween::Pause();
        return *this;
    }
    Sequence& Play() {
        Tween::Play();
        return *this;
    }
    Sequence& Restart() {
        Tween::Restart();
        return *this;
    }
    Sequence& OnPlay(TweenCallback fn) {
        Tween::OnPlay(std::move(fn));
        return *this;
    }
    Sequence& OnStart(TweenCallback fn) {
        Tween::OnStart(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(TweenCallback fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnStepComplete(TweenCallback fn) {
        Tween::OnStepComplete(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(TweenCallback fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnKill(TweenCallback fn) {
        Tween::OnKill(std::move(fn));
        return *this;
    }

private:
    friend class TweenManager;
    explicit Sequence(Tween handle) : Tween(handle) {}
    Sequence& Add(double at, Tween tween, bool join);
};

} // namespace engine
