#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TypedTweener.h"
#include "engine/tween/ValueTweener.h"

#include <type_traits>
#include <utility>

namespace engine {

// Starting tweens.
//
//   float alpha = 1;
//   Tweens::To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f);
//
// The getter and setter are called only in the Tweens phase of the frame, while the tween's
// target (if set) exists; whatever they capture must outlive the tween or be the target.
class Tweens {
public:
    // Tweens the value read by `getter` and written by `setter` to `endValue` over `duration`
    // seconds. T: float, int, Vector2, Vector3, Color or Quaternion.
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, std::type_identity_t<T> endValue, float duration) {
        static_assert(std::is_invocable_r_v<T, Getter&>, "the getter must return the tweened value");
        static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the tweened value");
        return Make<TypedTweener<T, Getter, Setter>>(duration, std::move(getter), std::move(setter), endValue);
    }
    template <class Getter, class Setter, class T>
    static Tween To(Getter getter, Setter setter, T endValue,
                    float duration) requires(std::is_invocable_r_v<T, Getter&>) {
        return To<T, Getter, Setter>(std::move(getter), std::move(setter), endValue, duration);
    }

    // A tween driven by a ValueTweener of one's own (TW, built in the pooled record from args).
    template <class TW, class... Args>
    static Tween Make(float duration, Args&&... args) {
        TweenCore* core = TweenManager::CreateRecord(false, duration);
        core->template EmplaceTweener<TW>(std::forward<Args>(args)...);
        return TweenManager::HandleOf(*core);
    }

    // An empty sequence, playing (it starts in the next Tweens phase; pause it to hold it).
    static engine::Sequence Sequence();
};

} // namespace engine
