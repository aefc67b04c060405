#pragma once

#include <chrono>

namespace engine {

// Where the frame loop takes the length of each frame from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns the nominal frame length).
    virtual double NextFrameSeconds() = 0;
};

// Real time, capped so that a stall (a debugger, a slow disk) does not skip whole animations.
class SystemClock final : public Clock {
public:
    double NextFrameSeconds() override;
    // The next frame is a frame of the nominal length again (after the loop has waited).
    void Restart() { started_ = false; }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// A fixed step per frame: the clock of headless runs and tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextFrameSeconds() override { return step_; }

private:
    double step_;
};

} // namespace engine
