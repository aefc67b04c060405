#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;

// Plays one clip at a time through the current audio backend (AudioSystem).
//
// The clip is held weakly: a clip freed by the asset loader counts as none, and the source then
// plays nothing. The volume is from 0 to 1; more counts as 1, less (or not a number) as 0.
// A source stops when it is disabled or destroyed, and a disabled source does not start.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy (Instantiate) has the same clip, volume and loop, and is not playing.
    AudioSource(const AudioSource& other);

    AudioClip* clip() const { return clip_.get(); }
    // A different clip stops what this source is playing.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    // Takes effect at once, also on a clip that is playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Read when the clip starts.
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning (a playing clip starts over). Without a clip, or while
    // the source is disabled, nothing plays.
    void Play();
    void Stop();
    // True from Play until the clip has come to its end (never, when looping) or Stop.
    bool isPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    AudioBackend::VoiceId voice_ = 0;
    int generation_ = 0;
};

} // namespace engine
