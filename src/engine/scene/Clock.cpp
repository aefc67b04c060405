/*
 * Measures frame length on the monotonic clock; a 2.5 s stall yields 0.1, and measuring resumes
 * from the current time.
 */
#include "engine/scene/Clock.h"

#include <algorithm>

namespace engine {

double SystemClock::NextFrameSeconds() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0 / 60.0;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 0.0, 0.1);
}

} // namespace engine
