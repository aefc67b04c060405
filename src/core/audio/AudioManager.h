#pragma once

#include "core/base/Singleton.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/LoadHandle.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

// Plays the music and the sound effects by name. The audio-configuration table maps a name to
// a clip, a play type and a volume; the clips are loaded at boot into the asset loader's cache.
class AudioManager : public Singleton<AudioManager> {
public:
    engine::Ref<engine::GameObject> audioObject;
    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::AudioSource> singleSource;
    std::vector<engine::Ref<engine::AudioSource>> multiSources;
    int lastBgmVolume = 0;
    int lastEffectVolume = 0;

    // Boot step: takes "AudioObject", adds the listener and the two sources, starts the loads.
    void Init();
    void PreloadClips();
    void OnBgmLoaded(const engine::LoadHandle<engine::AudioClip>& handle);

    // Plays a sound by its configuration name; a name without a row plays nothing.
    void PlayAudio(const std::string& name);
    void PlayBgm(const std::string& name);
    void PlaySingleAudio(const std::string& name);
    void PlayMulitAudio(const std::string& name);
    engine::AudioClip* GetClip(const std::string& name);
    engine::AudioSource* GetFreeSource();
    void StopBgm();
    void StopAllEffects();

    int BgmVolume() const { return bgmVolume; }
    void SetBgmVolume(int value);
    int EffectVolume() const { return effectVolume; }
    void SetEffectVolume(int value);
    void RescaleBgmVolume();
    void RescaleEffectVolumes();
    void LogClipName(const engine::AudioClip* clip);

private:
    // The volume of an effect from its row's percent and the player's effect setting (percent).
    float EffectVolumeOf(const std::string& name) const;

    int bgmVolume = 0;
    int effectVolume = 0;
};
