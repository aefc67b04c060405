/*
 * Keeps one process-wide volume and passes each change to the audio backend.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    // NaN would pass through clamp unchanged, so it becomes silence.
    g_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::Backend().SetMasterVolume(g_volume);
}

} // namespace engine
