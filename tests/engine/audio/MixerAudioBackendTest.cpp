#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    for (uint32_t i = 0; i < samples; ++i) put16(uint16_t((i / 20) % 2 ? 2000 : -2000));
    return b;
}

class MixerAudioBackendTest : public EngineTest {
protected:
    void TearDown() override {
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
    for (int i = 0; i < 7; ++i) Scene::Get().Step(1.0 / 60.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudioBackendTest, MixerPlaysStopsAndGrowsItsChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Open(false);
    ASSERT_FALSE(AudioSystem::IsSilent()) << (Debug::Lines().empty() ? "" : Debug::Lines().back());

    std::unique_ptr<AudioClip> clip(
        AudioClipReader::FromBytes(SquareWav(2.0), "Assets/HotUpDate/Audio/OnClickYes.wav"));
    EXPECT_NE(clip->backendData, nullptr) << "decoded when read, so that a play never waits";
    GameObject* object = GameObject::Create("AudioObject");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(object->AddComponent<AudioSource>());
        sources.back()->SetClip(clip.get());
        sources.back()->Play();
    }
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying()) << "more voices than the first 16 channels";
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->isPlaying());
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
    ASSERT_TRUE(AudioClipReader::PlaysAsStream(*music));
    EXPECT_NEAR(music->length(), 25.0, 1e-6);
    GameObject* object = GameObject::Create("AudioObject");
    auto* first = object->AddComponent<AudioSource>();
    auto* second = object->AddComponent<AudioSource>();
    first->SetClip(music.get());
    second->SetClip(music.get());
    first->Play();
    EXPECT_TRUE(first->isPlaying());
    second->Play();
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(first->isPlaying()) << "the new music ended the one before it";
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
        source->Stop();
    }
    EXPECT_EQ(Debug::ErrorCount(), 0) << (Debug::Lines().empty() ? "" : Debug::Lines().back());
}

} // namespace
