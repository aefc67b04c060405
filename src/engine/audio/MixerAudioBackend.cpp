#include "engine/audio/MixerAudioBackend.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/scene/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// What a clip decodes to. It belongs to one opening of the device: a clip decoded by an earlier
// one is decoded again.
struct DecodedClip {
    int openId = 0;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

void FreeDecoded(void* data) {
    auto* d = static_cast<DecodedClip*>(data);
    if (d->chunk) Mix_FreeChunk(d->chunk);
    if (d->music) Mix_FreeMusic(d->music);
    delete d;
}

SDL_RWops* ReadFrom(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

int g_lastOpenId = 0;

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // Formats whose decoder is missing are refused later, per clip.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->openId_ = ++g_lastOpenId;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        backend->bytesPerSecond_ = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
    Mix_SetPostMix(
        [](void* self, Uint8*, int length) {
            static_cast<MixerAudioBackend*>(self)->mixedBytes_.fetch_add(uint64_t(length), std::memory_order_relaxed);
        },
        backend.get());
    backend->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Decoded clips are freed while the decoders are still loaded.
    for (const Ref<AudioClip>& clip : decoded_) {
        AudioClip* c = clip.get();
        if (!c || !c->backendData || c->freeBackendData != FreeDecoded) continue;
        FreeDecoded(c->backendData);
        c->backendData = nullptr;
        c->freeBackendData = nullptr;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerAudioBackend::Decoded(const AudioClip& clip) {
    if (clip.backendData && clip.freeBackendData == FreeDecoded) {
        auto* d = static_cast<DecodedClip*>(clip.backendData);
        if (d->openId == openId_) return (d->chunk || d->music) ? d : nullptr;
        FreeDecoded(d);
        clip.backendData = nullptr;
    }
    auto* d = new DecodedClip{openId_, nullptr, nullptr};
    if (AudioClipReader::PlaysAsStream(clip)) {
        if (SDL_RWops* rw = ReadFrom(clip.bytes())) d->music = Mix_LoadMUS_RW(rw, 1);
    } else {
        if (SDL_RWops* rw = ReadFrom(clip.bytes())) d->chunk = Mix_LoadWAV_RW(rw, 1);
    }
    // Kept even when decoding failed, so that the fault is reported once, not at every play.
    clip.backendData = d;
    clip.freeBackendData = FreeDecoded;
    std::erase_if(decoded_, [](const Ref<AudioClip>& c) { return !c; });
    decoded_.emplace_back(const_cast<AudioClip*>(&clip));
    if (!d->chunk && !d->music) {
        Debug::LogError("Sound clip " + clip.name() + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    return d;
}

void MixerAudioBackend::Prepare(const AudioClip& clip) { Decoded(clip); }

std::optional<double> MixerAudioBackend::OutputSeconds() const {
    if (bytesPerSecond_ <= 0.0) return std::nullopt;
    return double(mixedBytes_.load(std::memory_order_relaxed)) / bytesPerSecond_;
}

std::optional<double> MixerAudioBackend::MeasureLength(const std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = ReadFrom(bytes);
    if (!rw) return std::nullopt;
    Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (!music) return std::nullopt;
    double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    if (!(seconds >= 0.0)) return std::nullopt;
    return seconds;
}

bool MixerAudioBackend::Owns(VoiceId voice, const Voice& v) const {
    if (v.channel == kMusic) return musicOwner_ == voice;
    return static_cast<size_t>(v.channel) < channelOwner_.size() && channelOwner_[size_t(v.channel)] == voice;
}

void MixerAudioBackend::ApplyVolume(const Voice& v) const {
    int level = static_cast<int>(std::lround(std::clamp(v.volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (v.channel == kMusic) {
        Mix_VolumeMusic(level);
    } else {
        Mix_Volume(v.channel, level);
    }
}

AudioBackend::VoiceId MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    auto* d = static_cast<DecodedClip*>(Decoded(clip));
    if (!d) return 0;
    VoiceId id = next_++;
    if (d->music) {
        Voice v{kMusic, volume};
        ApplyVolume(v);
        if (Mix_PlayMusic(d->music, loop ? -1 : 1) != 0) return 0;
        voices_.erase(musicOwner_);
        musicOwner_ = id;
        voices_[id] = v;
        return id;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        int count = Mix_AllocateChannels(-1);
        channelOwner_.resize(static_cast<size_t>(Mix_AllocateChannels(std::max(16, count * 2))), 0);
        channel = Mix_GroupAvailable(-1);
        if (channel < 0) return 0;
    }
    // The volume is set before the channel starts, so the first samples are not heard louder.
    Voice v{channel, volume};
    ApplyVolume(v);
    if (Mix_PlayChannel(channel, d->chunk, loop ? -1 : 0) < 0) return 0;
    voices_.erase(channelOwner_[size_t(channel)]);
    channelOwner_[size_t(channel)] = id;
    voices_[id] = v;
    return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Owns(voice, it->second)) {
        if (it->second.channel == kMusic) {
            Mix_HaltMusic();
            musicOwner_ = 0;
        } else {
            Mix_HaltChannel(it->second.channel);
            channelOwner_[size_t(it->second.channel)] = 0;
        }
    }
    voices_.erase(it);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Owns(voice, it->second)) return false;
    if (it->second.channel == kMusic) return Mix_PlayingMusic() != 0;
    return Mix_Playing(it->second.channel) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (Owns(voice, it->second)) ApplyVolume(it->second);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    master_ = volume;
    for (const auto& [id, v] : voices_) {
        if (Owns(id, v)) ApplyVolume(v);
    }
}

} // namespace engine
