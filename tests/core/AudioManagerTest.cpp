/*
 * Plays sounds by table name through the audio manager on a silent backend and checks which source
 * takes them. The fixture writes its own sound table, creates the scene object the manager needs,
 * runs Init and steps frames until the preloaded clips are there. After that PlayAudio is called
 * by name, and the tests read the single, overlapping and music sources.
 */
#include "support/GameTestWorld.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class AudioManagerTest : public GameTestWorld {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        AudioSystem::Open(true); // the silent backend keeps the clips' timing
        // The third cell is the volume in percent and the last one picks the source: 1 the single
        // source, 3 the overlapping ones, 0 the music; 2 reaches none of them.
        SetTable(&TableManager::audioConfigTable,
                 {"1,OnClickButton,100,Assets/HotUpDate/Audio/OnClickButton.wav,1",
                  "2,Ach_,80,Assets/HotUpDate/Audio/Ach_.wav,3", "3,GameBGM,100,Assets/HotUpDate/Audio/GameBGM.mp3,0",
                  "4,Whisper,100,Assets/HotUpDate/Audio/Buff.wav,2",
                  "5,TouchCard,100,Assets/HotUpDate/Audio/NotPreloaded.wav,3"});
        // Init needs this object, so it has to exist first.
        GameObject::Create("AudioObject");
        AudioManager::Instance()->Init();
        StepFrames(3); // the preloads arrive
    }
    void TearDown() override {
        // The scene with its sources goes before the audio system they play through.
        GameTestWorld::TearDown();
        AudioSystem::Close();
    }
    static AudioManager& audio() { return *AudioManager::Instance(); }
};

TEST_F(AudioManagerTest, ASingleEffectRequestedWhileOnePlaysIsDroppedAndOneAfterItPlays) {
    audio().PlayAudio("OnClickButton");
    ASSERT_TRUE(audio().singleSource->isPlaying());
    AudioClip* first = audio().singleSource->clip();
    ASSERT_NE(first, nullptr);
    audio().PlayAudio("OnClickButton");
    EXPECT_EQ(audio().singleSource->clip(), first);
    StepFrames(30); // the 80 ms click has ended
    EXPECT_FALSE(audio().singleSource->isPlaying());
    audio().PlayAudio("OnClickButton");
    EXPECT_TRUE(audio().singleSource->isPlaying());
}

TEST_F(AudioManagerTest, OverlappingEffectsTakeFreeSourcesAndReuseTheFirstOnceDone) {
    for (int i = 0; i < 3; ++i) audio().PlayAudio("Ach_");
    ASSERT_EQ(audio().multiSources.size(), 3u);
    // The 80 of the table row becomes 0.8.
    EXPECT_FLOAT_EQ(audio().multiSources[0]->volume(), 0.8f);
    StepFrames(120); // the 1.2 s bell has ended everywhere
    AudioSource* first = audio().multiSources[0].get();
    audio().PlayAudio("Ach_");
    // A finished source is taken again; without that the list would grow with each effect played.
    EXPECT_EQ(audio().multiSources.size(), 3u);
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(AudioManagerTest, MusicRestartsQuietAndVoiceOrUnknownOrUnloadedSoundsAreSilent) {
    audio().PlayAudio("GameBGM");
    EXPECT_TRUE(audio().bgmSource->isPlaying());
    // The row says 100, yet the music starts at a tenth.
    EXPECT_FLOAT_EQ(audio().bgmSource->volume(), 0.1f);
    audio().StopBgm();
    EXPECT_FALSE(audio().bgmSource->isPlaying());

    audio().PlayAudio("Whisper");
    audio().PlayAudio("NoSuchSound");
    // Neither the kind 2 row nor the unknown name adds a source.
    EXPECT_TRUE(audio().multiSources.empty());
    EXPECT_FALSE(audio().singleSource->isPlaying());
    // A clip address that was never preloaded plays a source without a clip: silence.
    audio().PlayAudio("TouchCard");
    ASSERT_EQ(audio().multiSources.size(), 1u);
    EXPECT_EQ(audio().multiSources[0]->clip(), nullptr);
    EXPECT_FALSE(audio().multiSources[0]->isPlaying());
}

} // namespace
