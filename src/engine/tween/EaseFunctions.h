#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// The easing curves, one table indexed by Ease.
class EaseFunctions {
public:
    // The eased progress for linear progress `t` (0..1; values outside are passed to the curve
    // as they are). Every curve gives 0 at t = 0 and 1 at t = 1. Ease::Count and other values
    // outside the enum are evaluated as Linear.
    static float Evaluate(Ease ease, float t);
    // The enumerator's name ("OutQuad"), for messages and test names.
    static const char* Name(Ease ease);
};

} // namespace engine
