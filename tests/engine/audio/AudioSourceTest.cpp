/*
 * Checks how an AudioSource starts, times and ends its voice, on a silent backend that needs no
 * sound device. Game time moves when a test steps the scene, so a clip of 0.5 s ends after a fixed
 * number of frames. The fixture makes one object, source and clip for each test; the tests act
 * through the source and read the result there or in the backend's count of voices.
 */
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Reset();
        auto backend = std::make_unique<SilentAudioBackend>();
        // Taken before the move hands ownership to AudioSystem. The pointer is good until the
        // backend is replaced or closed.
        silent = backend.get();
        AudioSystem::UseBackend(std::move(backend));
        AudioListener::SetVolume(1.0f);
        object = GameObject::Create("AudioObject");
        source = object->AddComponent<AudioSource>();
        // No bytes: the silent backend has nothing to decode and goes by the length of 0.5 s.
        clip = std::make_unique<AudioClip>("Buff", std::vector<uint8_t>{}, 0.5);
    }
    void TearDown() override {
        // The sources go before the backend that holds their voices; `clip` outlives both as a
        // member of the fixture.
        Scene::Get().Reset();
        AudioSystem::Close();
    }
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void Run(double seconds) {
        // Rounds up to whole frames: 0.06 s takes 4. The 1e-9 keeps a sum of 1/60 steps that lands
        // just short of `end` from costing one more frame.
        double end = Time::time() + seconds;
        while (Time::time() < end - 1e-9) Scene::Get().Step(1.0 / 60.0);
    }

    SilentAudioBackend* silent = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, SilentClipStopsPlayingOnceItsLengthHasPassedInGameTime) {
    source->SetClip(clip.get());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.45);
    EXPECT_TRUE(source->isPlaying()) << "0.45 s into a 0.5 s clip";
    Run(0.06);
    EXPECT_FALSE(source->isPlaying()) << "0.51 s into a 0.5 s clip";
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndPlayStartsTheClipOver) {
    source->SetClip(clip.get());
    source->Play();
    Run(0.2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // This is 0.6 s after the first Play but 0.4 s after the second, so a voice still timed from
    // the old start would have ended by now.
    Run(0.4);
    EXPECT_TRUE(source->isPlaying()) << "a replay counts its length from the new start";
    Run(0.3);
    EXPECT_FALSE(source->isPlaying());

    // Playing a clip that is still playing starts it over, too.
    source->Play();
    Run(0.3);
    source->Play();
    Run(0.3);
    EXPECT_TRUE(source->isPlaying());
    // The restart replaced the voice; a second one beside it would count 2.
    EXPECT_EQ(silent->playingCount(), 1u);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->Play();
    Run(3.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnceTheClipIsFreed) {
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a source without a clip plays silence and reports it is not playing";

    source->SetClip(clip.get());
    source->Play();
    // The source still refers to the clip here, so it has to learn that the clip is gone rather
    // than keep a dangling pointer.
    clip.reset();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOneAndSettingTheSameDoesNot) {
    AudioClip other("Ending", {}, 2.0);
    source->SetClip(clip.get());
    source->Play();
    source->SetClip(clip.get());
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(&other);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatedObjectStopsItsSourceWhichThenDoesNotStart) {
    source->SetClip(clip.get());
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourceStopsAndADisabledOneDoesNotStart) {
    source->SetClip(clip.get());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    GameObject::Destroy(object);
    // No frame runs in between, so the voice has to end in Destroy itself; `source` and `object`
    // are not used after it.
    EXPECT_EQ(silent->playingCount(), 0u) << "a destroyed source leaves no voice behind";
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOneAndReachesAPlayingVoice) {
    struct Case {
        float given;
        float kept;
    };
    // NaN compares false with everything and would pass through std::clamp unchanged, so it needs
    // handling of its own to end as 0.
    const Case cases[] = {
        {-0.5f, 0.0f},
        {0.0f, 0.0f},
        {0.25f, 0.25f},
        {1.0f, 1.0f},
        {1.5f, 1.0f},
        {100.0f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->Play();
    for (const Case& c : cases) {
        source->SetVolume(c.given);
        EXPECT_FLOAT_EQ(source->volume(), c.kept) << "volume " << c.given;
        Scene::Get().Step(1.0 / 60.0);
    }
    // A change while playing reaches the voice, and the listener's volume multiplies it.
    source->SetVolume(0.8f);
    AudioListener::SetVolume(0.5f);
    // 0.8 * 0.5. Voice 1 is taken to be the one from the Play above, the first on this backend.
    EXPECT_NEAR(silent->EffectiveVolume(1), 0.4f, 1e-6);
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, InstantiatedCopyKeepsSettingsButDoesNotPlay) {
    source->SetClip(clip.get());
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->Play();
    GameObject* copy = GameObject::Instantiate(object);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), clip.get());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_TRUE(copied->loop());
    EXPECT_FALSE(copied->isPlaying());
    copied->Stop();
    EXPECT_TRUE(source->isPlaying()) << "stopping the copy leaves the original's voice alone";
}

TEST_F(AudioSourceTest, ReplacingTheBackendEndsTheOldVoices) {
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->Play();
    // `silent` points to the backend replaced here, so the checks below go through the source.
    AudioSystem::UseBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
