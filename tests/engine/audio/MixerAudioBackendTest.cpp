/*
 * Runs audio sources against SDL_mixer on SDL's dummy driver, and once with a driver that does not
 * exist. A test picks the driver through the environment, opens AudioSystem, reads clips with
 * AudioClipReader and plays them through sources. Short clips become decoded chunks on mixer
 * channels, long ones the single music stream. Effects decode on worker threads, so several tests
 * play, destroy or close while a decode may still be running. Here clips end in real time, not in
 * stepped game time, except where the game falls back to silence.
 */
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// A WAV of 16-bit mono samples at 8 kHz: a quiet square wave, `seconds` long.
std::vector<uint8_t> SquareWav(double seconds) {
    uint32_t samples = uint32_t(seconds * 8000);
    std::vector<uint8_t> b;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    // 44 bytes of header less the 8 of the RIFF tag and this size, plus the samples.
    put32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    tag("data");
    put32(samples * 2);
    // The sign flips after 20 samples, a period of 40, which is 200 Hz at 8 kHz. The cast keeps
    // the two's complement bits of -2000, as 16-bit samples are signed.
    for (uint32_t i = 0; i < samples; ++i) put16(uint16_t((i / 20) % 2 ? 2000 : -2000));
    return b;
}

class MixerAudioBackendTest : public EngineTest {
protected:
    void TearDown() override {
        // The base fixture tears down while the backend is still open. The driver variable belongs
        // to the whole process, so it is removed for the tests that follow.
        EngineTest::TearDown();
        AudioSystem::Close();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(MixerAudioBackendTest, WithoutASoundDeviceTheGameGoesOnSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem::Open(false);
    EXPECT_TRUE(AudioSystem::IsSilent());
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_NE(Debug::Lines().back().find("No sound device"), std::string::npos) << Debug::Lines().back();
    EXPECT_EQ(Debug::ErrorCount(), 0) << "a missing device is not an error of the run";

    // Sources still keep their clips' timing.
    std::unique_ptr<AudioClip> clip(AudioClipReader::FromBytes(SquareWav(0.1), "Assets/HotUpDate/Audio/Buff.wav"));
    auto* source = GameObject::Create("AudioObject")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Seven frames are 0.117 s, just past the clip's 0.1 s. Without a device the length runs in
    // game time, so stepping the scene is enough.
    for (int i = 0; i < 7; ++i) Scene::Get().Step(1.0 / 60.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudioBackendTest, MixerPlaysStopsAndGrowsItsChannels) {
    // The dummy driver consumes sound at about the real rate and discards it, so voices come to
    // their end without sound hardware. SDL reads the variable when audio is initialised, so it
    // has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent()) << (Debug::Lines().empty() ? "" : Debug::Lines().back());

    std::unique_ptr<AudioClip> clip(
        AudioClipReader::FromBytes(SquareWav(2.0), "Assets/HotUpDate/Audio/OnClickYes.wav"));
    EXPECT_NE(clip->backendData, nullptr) << "decoded when read, so that a play never waits";
    GameObject* object = GameObject::Create("AudioObject");
    std::vector<AudioSource*> sources;
    // The clip lasts 2 s so that the first voices are still playing when the last of the 40 has
    // started.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(object->AddComponent<AudioSource>());
        sources.back()->SetClip(clip.get());
        sources.back()->Play();
    }
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying()) << "more voices than the first 16 channels";
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->isPlaying());
    // Stopping one voice must not reach the channel of its neighbour, though both play the same
    // clip.
    EXPECT_TRUE(sources[4]->isPlaying());

    // A short clip comes to its end in real time on the device.
    std::unique_ptr<AudioClip> blip(
        AudioClipReader::FromBytes(SquareWav(0.05), "Assets/HotUpDate/Audio/OnClickNo.wav"));
    sources[3]->SetClip(blip.get());
    sources[3]->Play();
    EXPECT_TRUE(sources[3]->isPlaying());
    for (int i = 0; i < 100 && sources[3]->isPlaying(); ++i) SDL_Delay(20);
    EXPECT_FALSE(sources[3]->isPlaying());
}

TEST_F(MixerAudioBackendTest, OnlyOneMusicPlaysAtATime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());

    // Longer than the streaming threshold: played as music.
    std::unique_ptr<AudioClip> music(AudioClipReader::FromBytes(SquareWav(25.0), "Assets/HotUpDate/Audio/Long.wav"));
    // Shorter clips would play on channels of their own, and the two sources would not compete.
    ASSERT_TRUE(AudioClipReader::PlaysAsStream(*music));
    EXPECT_NEAR(music->length(), 25.0, 1e-6);
    GameObject* object = GameObject::Create("AudioObject");
    auto* first = object->AddComponent<AudioSource>();
    auto* second = object->AddComponent<AudioSource>();
    first->SetClip(music.get());
    second->SetClip(music.get());
    first->Play();
    EXPECT_TRUE(first->isPlaying());
    // SDL_mixer plays one music at a time, so this takes the stream from `first`, whose voice has
    // to report its end.
    second->Play();
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(first->isPlaying()) << "the new music ended the one before it";
    // `first` may still refer to a voice that is over. Halting the music without checking whose it
    // is would silence `second`.
    first->Stop();
    EXPECT_TRUE(second->isPlaying()) << "stopping a music voice that has already ended leaves the current one";
    second->Stop();
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(MixerAudioBackendTest, TheGamesEffectsPlayOverTheMusicWithoutEndingIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());
    const std::filesystem::path audio = std::filesystem::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Audio";
    std::unique_ptr<AudioClip> music(
        static_cast<AudioClip*>(AudioClipReader::Read(audio / "GameBGM.mp3", "Assets/HotUpDate/Audio/GameBGM.mp3")));
    ASSERT_NE(music, nullptr);
    GameObject* object = GameObject::Create("AudioObject");
    auto* bgm = object->AddComponent<AudioSource>();
    bgm->SetClip(music.get());
    bgm->SetLoop(true);
    bgm->Play();
    ASSERT_TRUE(bgm->isPlaying());
    // Every effect the game ships, whatever its file format, plays beside the music.
    for (const char* name :
         {"OnClickButton.wav", "OnClickYes.wav", "OnClickNo.wav", "Buff.wav", "Ach_.wav", "Ending.wav"}) {
        std::unique_ptr<AudioClip> effect(static_cast<AudioClip*>(
            AudioClipReader::Read(audio / name, std::string("Assets/HotUpDate/Audio/") + name)));
        ASSERT_NE(effect, nullptr) << name;
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(effect.get());
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << name;
        EXPECT_TRUE(bgm->isPlaying()) << name << " ended the music";
        // The effect is freed at the end of this pass while the source stays on the object, so its
        // voice is ended first.
        source->Stop();
    }
    EXPECT_EQ(Debug::ErrorCount(), 0) << (Debug::Lines().empty() ? "" : Debug::Lines().back());
}

const std::filesystem::path kGameAudio = std::filesystem::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Audio";
// The extension does not tell the format: tests below treat Buff.wav and Ach_.wav as Ogg Vorbis,
// so the reader has to go by the bytes.
const char* const kGameEffects[] = {"OnClickButton.wav", "OnClickYes.wav", "OnClickNo.wav",
                                    "Buff.wav",          "Ach_.wav",       "Ending.wav"};

std::vector<uint8_t> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::unique_ptr<AudioClip> Effect(const char* name) {
    return std::unique_ptr<AudioClip>(
        AudioClipReader::FromBytes(FileBytes(kGameAudio / name), std::string("Assets/HotUpDate/Audio/") + name));
}

// The length SDL_mixer's own decoder gives a compressed file; nothing when it cannot open it.
std::optional<double> DecoderLength(const std::vector<uint8_t>& bytes) {
    // SDL_RWFromConstMem does not copy, so `bytes` has to outlive the music, which is freed before
    // returning. The 1 makes SDL_mixer close the stream, also when loading fails.
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!music) return std::nullopt;
    double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

TEST_F(MixerAudioBackendTest, EffectsReadAndPlayedAtOnceSoundWhateverTheirDecodeHasDone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());
    GameObject* object = GameObject::Create("AudioObject");
    // Each clip played the moment it is read (its decode just started), and all of them read
    // first and played after; a WAV goes the same way.
    for (bool playAtOnce : {true, false}) {
        std::vector<std::unique_ptr<AudioClip>> clips;
        std::vector<AudioSource*> sources;
        for (const char* name : kGameEffects) {
            clips.push_back(Effect(name));
            sources.push_back(object->AddComponent<AudioSource>());
            sources.back()->SetClip(clips.back().get());
            if (playAtOnce) sources.back()->Play();
        }
        // Added last, so that back() is the WAV whose end is awaited below. Its 0.3 s fit easily
        // into the limit of 200 waits of 20 ms, 4 s in total.
        clips.emplace_back(AudioClipReader::FromBytes(SquareWav(0.3), "Assets/HotUpDate/Audio/Square.wav"));
        sources.push_back(object->AddComponent<AudioSource>());
        sources.back()->SetClip(clips.back().get());
        if (playAtOnce) sources.back()->Play();
        for (size_t i = 0; i < sources.size(); ++i) {
            if (!playAtOnce) sources[i]->Play();
            EXPECT_TRUE(sources[i]->isPlaying()) << clips[i]->name() << (playAtOnce ? " played at once" : "");
        }
        // The WAV comes to its end in real time.
        for (int i = 0; i < 200 && sources.back()->isPlaying(); ++i) SDL_Delay(20);
        EXPECT_FALSE(sources.back()->isPlaying());
        for (AudioSource* s : sources) s->Stop();
    }
    EXPECT_EQ(Debug::ErrorCount(), 0) << (Debug::Lines().empty() ? "" : Debug::Lines().back());
}

TEST_F(MixerAudioBackendTest, TheBootsClipsReadInOneGoRightAfterTheDeviceOpensAllDecode) {
    // As at boot: the device just opened (in a process of its own under ctest, so that this is
    // the first sound SDL converts), the effects' decodes start on workers one after the other
    // while the main thread opens the music, which converts too.
    std::vector<std::vector<uint8_t>> bytes;
    // The files are read before the device opens, so that no disk access spaces out the decodes
    // and they can overlap.
    for (const char* name : kGameEffects) bytes.push_back(FileBytes(kGameAudio / name));
    std::vector<uint8_t> musicBytes = FileBytes(kGameAudio / "GameBGM.mp3");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (size_t i = 0; i < bytes.size(); ++i) {
        clips.emplace_back(
            AudioClipReader::FromBytes(bytes[i], std::string("Assets/HotUpDate/Audio/") + kGameEffects[i]));
    }
    clips.emplace_back(AudioClipReader::FromBytes(musicBytes, "Assets/HotUpDate/Audio/GameBGM.mp3"));
    ASSERT_TRUE(AudioClipReader::PlaysAsStream(*clips.back()));
    auto* source = GameObject::Create("AudioObject")->AddComponent<AudioSource>();
    for (const auto& clip : clips) {
        // One source takes the clips in turn: setting the next one stops the one before. Play has
        // to cope with a decode that is not finished, since isPlaying is checked right after it.
        source->SetClip(clip.get());
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << clip->name();
    }
    EXPECT_EQ(Debug::ErrorCount(), 0) << (Debug::Lines().empty() ? "" : Debug::Lines().back());
}

TEST_F(MixerAudioBackendTest, ClipsDestroyedOrADeviceClosedWhileTheyDecodeLeaveNothingBehind) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());
    // The count is shared by the whole process, so the checks compare with this start value rather
    // than with zero.
    const size_t before = MixerAudioBackend::chunksHeld();
    // Destroyed right after being read: the decodes are still running (sanitizer builds catch a
    // worker reading freed bytes).
    for (int round = 0; round < 4; ++round) {
        // Twenty-four clips over the rounds, each destroyed in the statement that reads it.
        // Nothing waits before the count below, so destroying a clip has to settle its running
        // decode before it returns.
        for (const char* name : kGameEffects) Effect(name).reset();
    }
    EXPECT_EQ(MixerAudioBackend::chunksHeld(), before) << "chunks of destroyed clips left behind";
    // The device closed under clips still decoding, which outlive it ...
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (const char* name : kGameEffects) clips.push_back(Effect(name));
    AudioSystem::Close();
    EXPECT_EQ(MixerAudioBackend::chunksHeld(), before) << "chunks left behind by the closed device";
    // The clips outlive the backend, so a pointer left here would refer to a chunk that the closed
    // device no longer holds.
    for (const auto& clip : clips) EXPECT_EQ(clip->backendData, nullptr) << clip->name() << " still holds a decode";
    // ... and play again, decoded anew, once a device is open again.
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());
    auto* source = GameObject::Create("AudioObject")->AddComponent<AudioSource>();
    for (const auto& clip : clips) {
        source->SetClip(clip.get());
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << clip->name();
    }
    // One chunk for each of the six clips: they stay decoded after the source has moved on to the
    // next one.
    EXPECT_EQ(MixerAudioBackend::chunksHeld(), before + clips.size());
    // The last clip may still be playing here, so its voice has to end before its chunk is freed.
    clips.clear();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(MixerAudioBackend::chunksHeld(), before);
    EXPECT_EQ(Debug::ErrorCount(), 0) << (Debug::Lines().empty() ? "" : Debug::Lines().back());
}

TEST_F(MixerAudioBackendTest, AClipTheDecoderRefusesIsReportedOnceAtItsFirstPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());
    // A Vorbis file whose codebooks (in its second page) are noise: its pages give it a length,
    // the decoder gives up on it.
    std::vector<uint8_t> bytes = FileBytes(kGameAudio / "Buff.wav");
    // A repeatable pattern rather than random bytes: i = 200 gives 1583800 >> 3 = 197975, cut to
    // the byte 87. The first 200 bytes stay as they are, so the file is still recognised and
    // measured.
    for (size_t i = 200; i < 3900; ++i) bytes[i] = uint8_t(i * 7919 >> 3);
    std::unique_ptr<AudioClip> clip(AudioClipReader::FromBytes(bytes, "Assets/HotUpDate/Audio/Broken.wav"));
    EXPECT_EQ(Debug::ErrorCount(), 0) << "reported at its first play, not when read";
    auto* source = GameObject::Create("AudioObject")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    for (int i = 0; i < 3; ++i) {
        source->Play();
        EXPECT_FALSE(source->isPlaying());
    }
    // With SDL_mixer's reason, which it keeps per thread (the decode ran on a worker).
    ASSERT_EQ(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1), nullptr);
    const std::string expected = std::string("Sound clip Broken cannot be decoded: ") + Mix_GetError();
    // Counts errors of whatever kind, so a report for each of the three plays, or a stray error
    // beside the right one, would fail here.
    ASSERT_EQ(Debug::ErrorCount(), 1);
    int reports = 0;
    for (const std::string& line : Debug::Lines()) reports += line.find(expected) != std::string::npos;
    EXPECT_EQ(reports, 1) << expected;
}

TEST_F(MixerAudioBackendTest, OggClipsGetTheLengthTheDecoderGivesThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent());
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (const char* name : kGameEffects) cases.push_back({name, FileBytes(kGameAudio / name)});
    cases.push_back({"GameBGM.mp3", FileBytes(kGameAudio / "GameBGM.mp3")});
    cases.push_back(
        {"Short.ogg", FileBytes(std::filesystem::path(QM_SOURCE_DIR) / "tests/engine/audio/data/Short.ogg")});
    // Cut short inside its last page: its last whole page ends before the sound does.
    std::vector<uint8_t> cut = FileBytes(kGameAudio / "Ach_.wav");
    cut.resize(12479 + 100);
    // OggLength goes by the position written in the last page's header, though part of that page
    // is gone. The clip must therefore get the decoder's figure, which the loop below checks to
    // 1e-9.
    EXPECT_GT(AudioClipReader::OggLength(cut, "Cut.wav"), DecoderLength(cut).value_or(0.0) + 0.01)
        << "the stream's own figure differs here";
    cases.push_back({"Cut.wav", cut});
    for (const Case& c : cases) {
        std::optional<double> decoder = DecoderLength(c.bytes);
        ASSERT_TRUE(decoder) << c.name;
        std::unique_ptr<AudioClip> clip(AudioClipReader::FromBytes(c.bytes, "Assets/HotUpDate/Audio/" + c.name));
        EXPECT_NEAR(clip->length(), *decoder, 1e-9) << c.name;
    }
}

} // namespace
