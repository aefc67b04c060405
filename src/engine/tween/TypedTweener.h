#pragma once

#include "engine/tween/TweenValueTraits.h"
#include "engine/tween/ValueTweener.h"

#include <utility>

namespace engine {

// The ValueTweener of Tweens::To: a value of type T read by `Getter` (T()) and written by
// `Setter` (void(T)). Both are kept by value with their own types, so a tween over lambdas
// that capture a pointer or two needs no allocation of its own.
template <class T, class Getter, class Setter>
class TypedTweener final : public ValueTweener {
public:
    TypedTweener(Getter getter, Setter setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), endParam_(endValue) {}

    void Startup(bool relative, bool from) override {
        T current = getter_();
        T given = relative ? Traits::Add(current, endParam_) : endParam_;
        if (from) {
            start_ = given;
            end_ = current;
        } else {
            start_ = current;
            end_ = given;
        }
        change_ = Traits::Sub(end_, start_);
    }

    void Apply(float t, int64_t increments) override {
        T v = Traits::Lerp(start_, end_, t);
        if (increments != 0) v = Traits::AddScaled(v, change_, increments);
        if (snapping()) v = Traits::Round(v);
        setter_(v);
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

private:
    using Traits = TweenValueTraits<T>;
    Getter getter_;
    Setter setter_;
    T endParam_;
    T start_{};
    T end_{};
    T change_{};
};

} // namespace engine
