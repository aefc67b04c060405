/*
 * Keeps the game clock in three file-local values: Advance moves all of them once per frame, and
 * Skip moves only the total time.
 */
#include "engine/scene/Time.h"

namespace engine {

namespace {
double g_time = 0.0;
float g_delta = 0.0f;
long g_frames = 0;
} // namespace

float Time::deltaTime() { return g_delta; }
double Time::time() { return g_time; }
long Time::frameCount() { return g_frames; }

void Time::Advance(double dt) {
    g_delta = static_cast<float>(dt);
    g_time += dt;
    ++g_frames;
}

void Time::Skip(double seconds) {
    if (seconds > 0.0) g_time += seconds;
}

void Time::Reset() {
    g_time = 0.0;
    g_delta = 0.0f;
    g_frames = 0;
}

} // namespace engine
