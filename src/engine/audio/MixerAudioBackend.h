#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Ref.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Plays through SDL_mixer. Short clips are decoded whole into chunks and mixed on channels (more
// channels are allocated when all are busy); long clips stream as music, of which there is one at
// a time: a new music voice ends the one before it. A short clip is decoded on a worker thread
// from the moment it is read (Prepare); its first play takes the chunk, waiting for it if need be.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the sound device; nullptr, with the reason in `why`, when none opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& why);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    const char* name() const override { return "SDL_mixer"; }
    void Prepare(const AudioClip& clip) override;
    std::optional<double> MeasureLength(const std::vector<uint8_t>& bytes) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    std::optional<double> OutputSeconds() const override;
    // Decoded chunks not freed yet, over every opening (tests: a clip or a device gone leaves
    // none behind).
    static size_t chunksHeld();

private:
    static constexpr int kMusic = -1;
    struct Voice {
        int channel = kMusic;
        float volume = 1.0f;
    };

    MixerAudioBackend() = default;
    // The decoded form of a clip (made on first use when Prepare was not called; taken from its
    // worker, waiting for it if need be, when Prepare started one); nullptr when SDL_mixer cannot
    // decode it.
    void* Decoded(const AudioClip& clip);
    // The clip's entry for this opening of the device, done or decoding; nullptr when it has
    // none (an entry of an earlier opening is freed).
    void* Current(const AudioClip& clip);
    // Gives the clip a new, empty entry of this opening.
    void* Adopt(const AudioClip& clip);
    // Waits for the decodes running on workers (before the main thread may open a decoder).
    void WaitForWorkers();
    bool Owns(VoiceId voice, const Voice& v) const;
    void ApplyVolume(const Voice& v) const;

    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    VoiceId musicOwner_ = 0;
    VoiceId next_ = 1;
    float master_ = 1.0f;
    int openId_ = 0;
    // Bytes the mixer has handed to the device (counted on the sound thread), and how many make
    // a second of the device's format.
    std::atomic<uint64_t> mixedBytes_{0};
    double bytesPerSecond_ = 0.0;
    // Clips this opening decoded or is decoding, freed (their decodes waited for) before the
    // device closes.
    std::vector<Ref<AudioClip>> decoded_;
};

} // namespace engine
