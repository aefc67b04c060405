#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class AudioClip;

// What plays the sound of audio sources: the sound device through SDL_mixer, or the silent
// backend that only keeps time. A playing clip is a voice, named by an id that is never reused
// (0 names none), so a stale id is simply a voice that no longer plays.
//
// Volumes are from 0 to 1; callers clamp them. Main thread only.
class AudioBackend {
public:
    using VoiceId = uint64_t;

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Called when a clip has been read, so that a later Play does not decode it: the backend may
    // start decoding it on a worker thread of its own, which Play then waits for if need be.
    virtual void Prepare(const AudioClip& clip) { (void)clip; }
    // The length in seconds of an encoded stream (MP3, OGG) as the decoder tells it, when this
    // backend can decode; nothing otherwise.
    virtual std::optional<double> MeasureLength(const std::vector<uint8_t>& bytes) {
        (void)bytes;
        return std::nullopt;
    }

    // Starts the clip from its beginning; returns the voice, or 0 when nothing plays. The clip
    // must outlive the voice or the voice must be stopped first.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False for 0, for a stopped voice and for a clip that has come to its end.
    virtual bool IsPlaying(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Multiplies every voice's volume (the listener's volume).
    virtual void SetMasterVolume(float volume) = 0;
    // Seconds of sound handed to the device since it opened; nothing for a backend without one.
    virtual std::optional<double> OutputSeconds() const { return std::nullopt; }
};

} // namespace engine
