#pragma once

namespace engine {

// Game time, advanced by the frame loop. Nothing reads the wall clock directly: the frame
// loop takes each frame's length from a Clock, which tests replace by a fixed step.
class Time {
public:
    static float deltaTime(); // seconds of the current frame
    static double time(); // seconds since start
    static long frameCount(); // frames begun so far

    static void Advance(double dt); // frame loop only
    // Game time passed while the frame loop waited without frames (frame loop only).
    static void Skip(double seconds);
    static void Reset(); // tests only
};

} // namespace engine
