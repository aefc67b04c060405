#pragma once

namespace engine {

// How a tween's progress maps onto its value: the usual easing curves. `t` runs from 0 (start)
// to 1 (end); the Back and Elastic curves overshoot past 0 or 1 on the way. Tweens default to
// OutQuad, sequences to Linear. Evaluated by EaseFunctions::Evaluate.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count // not an ease: the number of eases
};

} // namespace engine
