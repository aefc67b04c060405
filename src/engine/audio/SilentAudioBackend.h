#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

// Plays nothing, but keeps each voice's timing in game time (Time::time()): a voice plays from
// its start until the clip's length has passed, a looping one until it is stopped. Used with
// --headless, in tests, and whenever no sound device opens.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override { master_ = volume; }

    // What a voice would sound like (tests): its volume times the master volume; 0 when the
    // voice does not play.
    float EffectiveVolume(VoiceId voice);
    size_t playingCount();

private:
    struct Voice {
        double start = 0.0;
        double length = 0.0;
        float volume = 1.0f;
        bool loop = false;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1.0f;
};

} // namespace engine
