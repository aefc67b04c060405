/*
 * Turns play, stop and volume calls into calls on the current backend. A started sound is
 * remembered as a voice id with the generation it began in. The id is passed on only while that
 * generation is current, since a new backend may count its ids from 1 again.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The voice stays 0, so stopping the copy cannot stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.get() == clip) return;
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first, as std::clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (voice_ && generation_ == AudioSystem::generation()) AudioSystem::Backend().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    Stop();
    AudioClip* c = clip_.get();
    if (!c || !isActiveAndEnabled()) return;
    voice_ = AudioSystem::Backend().Play(*c, volume_, loop_);
    generation_ = AudioSystem::generation();
}

void AudioSource::Stop() {
    if (voice_ && generation_ == AudioSystem::generation()) AudioSystem::Backend().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (!voice_ || generation_ != AudioSystem::generation() || !clip_) return false;
    return AudioSystem::Backend().IsPlaying(voice_);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
