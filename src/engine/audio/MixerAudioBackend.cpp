#include "engine/audio/MixerAudioBackend.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/scene/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

namespace {

// A short clip decoded into a chunk, or why SDL_mixer could not decode it.
struct ChunkDecode {
    Mix_Chunk* chunk = nullptr;
    std::string error;
};

// What a clip decodes to. It belongs to one opening of the device: a clip decoded by an earlier
// one is decoded again. A short clip's chunk may still be decoding on a worker thread (`ahead`)
// until the first play takes it.
struct DecodedClip {
    int openId = 0;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    std::future<ChunkDecode> ahead;
};

// Chunks decoded and not freed yet (counted on the decoding thread).
std::atomic<size_t> g_chunksHeld{0};

void FreeChunk(Mix_Chunk* chunk) {
    if (!chunk) return;
    Mix_FreeChunk(chunk);
    g_chunksHeld.fetch_sub(1, std::memory_order_relaxed);
}

void FreeDecoded(void* data) {
    auto* d = static_cast<DecodedClip*>(data);
    // A decode still running is waited for: the worker reads the clip's bytes, which go with
    // the clip right after this.
    if (d->ahead.valid()) FreeChunk(d->ahead.get().chunk);
    FreeChunk(d->chunk);
    if (d->music) Mix_FreeMusic(d->music);
    delete d;
}

SDL_RWops* ReadFrom(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

ChunkDecode DecodeChunk(const std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = ReadFrom(bytes);
    if (!rw) return {nullptr, "the clip holds no bytes"};
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (chunk) g_chunksHeld.fetch_add(1, std::memory_order_relaxed);
    // SDL keeps its error text per thread: it is taken on the thread that decoded.
    return {chunk, chunk ? std::string() : std::string(Mix_GetError())};
}

// The name of the decoder Mix_LoadWAV_RW hands these bytes to, telling them apart as it does;
// nullptr for kinds this game does not read.
const char* ChunkDecoderOf(const std::vector<uint8_t>& b) {
    auto at = [&b](size_t pos, const char* text) {
        size_t n = std::strlen(text);
        return b.size() >= pos + n && std::memcmp(b.data() + pos, text, n) == 0;
    };
    if (at(0, "RIFF") || at(0, "WAVE")) return "WAVE";
    if (b.size() < 12) return nullptr;
    if (at(0, "OggS")) return at(28, "OpusHead") ? "OPUS" : "OGG";
    if (at(0, "ID3") || (b[0] == 0xff && (b[1] & 0xe6) == 0xe2)) return "MP3";
    return nullptr;
}

// Whether SDL_mixer's decoder for these bytes is open, which is what lets a short clip be
// decoded on a worker thread while the main thread goes on playing other clips.
// Mix_LoadWAV_RW reads the device's format and "opened" flag (both set by Mix_OpenAudio and
// left alone until Mix_CloseAudio, which the backend's destructor calls only once every decode
// has ended), converts to that format with SDL's converters (each call has its own; SDL's
// choice of converter functions is made once, by Open, on the main thread), and, for
// compressed files, runs a music decoder of its own under SDL's audio-device lock. What it could
// write is the decoders' loaded/opened state and their lists: a decoder not opened yet is loaded
// and opened by the first file that needs it, on whatever thread. So only a WAV (read by SDL
// itself) or a kind whose decoder Mix_Init loaded and Mix_OpenAudio opened on the main thread
// (it is then in the chunk decoder list) goes to a worker; anything else is decoded on the
// main thread once the workers are done (WaitForWorkers), as it may open a decoder.
// The device lock means the sound thread and the main thread's mixer calls (play, halt,
// volume) wait while a compressed clip decodes, a few milliseconds a clip; the game reads its
// clips at boot, while nothing plays yet.
bool DecoderIsOpen(const std::vector<uint8_t>& bytes) {
    const char* decoder = ChunkDecoderOf(bytes);
    return decoder && Mix_HasChunkDecoder(decoder) == SDL_TRUE;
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
    // Buffers of 512 samples (11.6 ms): closing the device waits for two of them to drain plus
    // the one under way (~27 ms where 1024 took ~57 ms, at every quit), and an effect reaches the
    // device ~5 ms after its play instead of ~11; the sound thread wakes twice as often, for
    // ~0.4 % of a core while the music plays (~0.3 % with 1024).
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->openId_ = ++g_lastOpenId;
    int frequency = 44100, channels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        backend->bytesPerSecond_ = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
    // SDL picks its sample converters, from the CPU's features it reads then, the first time
    // anything converts, with no lock: a decode on a worker must find them picked (else it may
    // see half the features and no converter). Picked here, on the main thread, before any.
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, format, Uint8(channels), frequency);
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
    // Decoded clips are freed while the decoders are still loaded, and before the device closes
    // the decodes still running on workers are waited for (they read its format).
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

void* MixerAudioBackend::Current(const AudioClip& clip) {
    if (!clip.backendData || clip.freeBackendData != FreeDecoded) return nullptr;
    auto* d = static_cast<DecodedClip*>(clip.backendData);
    if (d->openId == openId_) return d;
    FreeDecoded(d);
    clip.backendData = nullptr;
    clip.freeBackendData = nullptr;
    return nullptr;
}

void* MixerAudioBackend::Adopt(const AudioClip& clip) {
    auto* d = new DecodedClip{openId_, nullptr, nullptr, {}};
    clip.backendData = d;
    clip.freeBackendData = FreeDecoded;
    std::erase_if(decoded_, [](const Ref<AudioClip>& c) { return !c; });
    decoded_.emplace_back(const_cast<AudioClip*>(&clip));
    return d;
}

void MixerAudioBackend::WaitForWorkers() {
    for (const Ref<AudioClip>& clip : decoded_) {
        AudioClip* c = clip.get();
        if (!c || !c->backendData || c->freeBackendData != FreeDecoded) continue;
        auto* d = static_cast<DecodedClip*>(c->backendData);
        if (d->ahead.valid()) d->ahead.wait();
    }
}

void* MixerAudioBackend::Decoded(const AudioClip& clip) {
    auto* d = static_cast<DecodedClip*>(Current(clip));
    // Set when this call decoded (or took the worker's decode): a fault is reported then only.
    std::optional<std::string> error;
    if (!d) {
        if (!DecoderIsOpen(clip.bytes())) WaitForWorkers();
        // Kept even when decoding fails, so that the fault is reported once, not at every play.
        d = static_cast<DecodedClip*>(Adopt(clip));
        if (AudioClipReader::PlaysAsStream(clip)) {
            if (SDL_RWops* rw = ReadFrom(clip.bytes())) d->music = Mix_LoadMUS_RW(rw, 1);
            error = d->music ? std::string() : std::string(Mix_GetError());
        } else {
            ChunkDecode decode = DecodeChunk(clip.bytes());
            d->chunk = decode.chunk;
            error = std::move(decode.error);
        }
    } else if (d->ahead.valid()) {
        // Decoded on a worker since the clip was read; waits for it if it is not done yet.
        ChunkDecode decode = d->ahead.get();
        d->chunk = decode.chunk;
        error = std::move(decode.error);
    }
    if (!d->chunk && !d->music) {
        if (error) Debug::LogError("Sound clip " + clip.name() + " cannot be decoded: " + *error);
        return nullptr;
    }
    return d;
}

void MixerAudioBackend::Prepare(const AudioClip& clip) {
    if (Current(clip)) return;
    if (AudioClipReader::PlaysAsStream(clip) || !DecoderIsOpen(clip.bytes())) {
        Decoded(clip);
        return;
    }
    auto* d = static_cast<DecodedClip*>(Adopt(clip));
    // The worker reads only the clip's bytes, which never change; the clip's destruction waits
    // for it (FreeDecoded).
    const std::vector<uint8_t>* bytes = &clip.bytes();
    try {
        d->ahead = std::async(std::launch::async, [bytes] { return DecodeChunk(*bytes); });
    } catch (const std::system_error&) {
        // No thread to be had: decoded here and now.
        clip.backendData = nullptr;
        clip.freeBackendData = nullptr;
        FreeDecoded(d);
        Decoded(clip);
    }
}

size_t MixerAudioBackend::chunksHeld() { return g_chunksHeld.load(std::memory_order_relaxed); }

std::optional<double> MixerAudioBackend::OutputSeconds() const {
    if (bytesPerSecond_ <= 0.0) return std::nullopt;
    return double(mixedBytes_.load(std::memory_order_relaxed)) / bytesPerSecond_;
}

std::optional<double> MixerAudioBackend::MeasureLength(const std::vector<uint8_t>& bytes) {
    if (!DecoderIsOpen(bytes)) WaitForWorkers();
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
