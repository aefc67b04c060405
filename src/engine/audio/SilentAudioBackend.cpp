/*
 * Simulates playback with a table of start times and lengths. Nothing runs in the background: a
 * voice ends because a later query finds its time used up. Its entry stays in the table until Stop
 * or a later Play removes it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/assets/AudioClip.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {

AudioBackend::VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Finished voices are dropped here, so that the table stays as small as what plays.
    std::erase_if(voices_, [now = Time::time()](const auto& entry) {
        const Voice& v = entry.second;
        // The exact opposite of IsPlaying's test: a voice started at 10 with length 2 is finished
        // at 12.
        return !v.loop && now - v.start >= v.length;
    });
    VoiceId id = next_++;
    voices_[id] = Voice{Time::time(), std::max(0.0, clip.length()), volume, loop};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

bool SilentAudioBackend::IsPlaying(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    return v.loop || Time::time() - v.start < v.length;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudioBackend::EffectiveVolume(VoiceId voice) {
    // Checked first, as operator[] below would insert an entry for an unknown id.
    if (!IsPlaying(voice)) return 0.0f;
    return voices_[voice].volume * master_;
}

size_t SilentAudioBackend::playingCount() {
    size_t n = 0;
    for (const auto& [id, v] : voices_) {
        if (IsPlaying(id)) ++n;
    }
    return n;
}

} // namespace engine
