#pragma once

#include <cstdint>

namespace engine {

// Drives the value of one tween: reads the property when the tween starts and writes it at
// every step. Tweens::To makes one from a getter and a setter; a shortcut with a value that is
// not a number (the typing of a text, say) derives its own and starts it with Tweens::Make.
//
// A ValueTweener lives inside the tween's pooled record; it is made when the tween is created
// and destroyed when the tween's record is freed. It is only ever called while the tween's
// target (if any) exists.
class ValueTweener {
public:
    virtual ~ValueTweener() = default;

    // Called once, when the tween starts: after its delay, or when its sequence first reaches
    // it; not when it is created. Reads the present value as the start.
    //  relative: the end value given is an offset from the start value.
    //  from:     the end value given is where the tween starts; it runs to the present value.
    virtual void Startup(bool relative, bool from) = 0;

    // Writes the value at eased progress `t` of a loop (0 start value, 1 end value; may leave
    // 0..1 with overshooting eases), moved on by `increments` whole changes (end - start) for
    // incremental loops. Values that cannot be added ignore `increments`.
    virtual void Apply(float t, int64_t increments) = 0;

    // Rounds the written values to whole numbers (positions on the pixel grid).
    void SetSnapping(bool value) { snapping_ = value; }
    bool snapping() const { return snapping_; }

protected:
    ValueTweener() = default;

private:
    bool snapping_ = false;
};

} // namespace engine
