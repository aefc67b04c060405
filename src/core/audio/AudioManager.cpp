/*
 * Plays music and effects through audio sources on one scene object. Init must run first: it
 * creates the sources and starts the clip loads, and until then the play calls find no source and
 * do nothing. PlayAudio looks the name up in the configuration table and picks one of three
 * routes: the music source, the single effect source, or a growing set of sources for effects that
 * may overlap. Effect clips come from the asset loader's cache, while the music clip is set on its
 * source when its load ends.
 */
#include "core/audio/AudioManager.h"

#include "core/base/AssetbankLoader.h"
#include "core/save/AudioBaseDataManager.h"
#include "core/save/SaveDataManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Debug.h"
#include "tables/AudioPlayType.h"
#include "tables/TableManager.h"

#include <stdexcept>

using namespace engine;

namespace {
const char* const kEffectClips[] = {
    "Assets/HotUpDate/Audio/Ach_.wav",      "Assets/HotUpDate/Audio/Buff.wav",
    "Assets/HotUpDate/Audio/Ending.wav",    "Assets/HotUpDate/Audio/OnClickButton.wav",
    "Assets/HotUpDate/Audio/OnClickNo.wav", "Assets/HotUpDate/Audio/OnClickYes.wav",
};
const char* const kMusicClip = "Assets/HotUpDate/Audio/GameBGM.mp3";
constexpr float kMusicVolume = 0.1f;
// The player's effect volume in percent until the save data is there (boot step 5 comes after
// the audio manager's start); nothing in the game changes it from 100.
constexpr int kDefaultOtherAudioNum = 100;

int OtherAudioNum() {
    const auto& holder = SaveDataManager::Instance()->audioBaseDataManager;
    if (!holder || !holder->GetAudioBaseData()) return kDefaultOtherAudioNum;
    return holder->GetAudioBaseData()->OtherAudioNum();
}

// Gives nullptr while the table is not there yet as well as for an unknown name, so callers need
// just one check.
const AudioConfigRow* RowOf(const std::string& name) {
    TableManager* t = TableManager::Instance();
    return t->audioConfigTable ? t->audioConfigTable->GetRow(name) : nullptr;
}
} // namespace

void AudioManager::Init() {
    GameObject* object = GameObject::Find("AudioObject");
    if (!object) throw std::runtime_error("the scene has no AudioObject");
    audioObject = Ref<GameObject>(object);
    object->AddComponent<AudioListener>();
    multiSources.clear();
    bgmSource = Ref<AudioSource>(object->AddComponent<AudioSource>());
    singleSource = Ref<AudioSource>(object->AddComponent<AudioSource>());
    PreloadClips();
}

void AudioManager::PreloadClips() {
    AssetbankLoader* loader = AssetbankLoader::Instance();
    for (const char* address : kEffectClips) {
        // A clip already in the cache is not requested again.
        if (!loader->GetLoadDicsPerfabs<AudioClip>(address)) loader->LoadAssetPathAsync<AudioClip>(address);
    }
    if (!loader->GetLoadDicsPerfabs<AudioClip>(kMusicClip)) {
        loader->LoadAssetPathAsync<AudioClip>(kMusicClip, [this](const LoadHandle<AudioClip>& h) { OnBgmLoaded(h); });
    }
}

void AudioManager::OnBgmLoaded(const LoadHandle<AudioClip>& handle) {
    // The load ends some time after Init, and the source may be gone by then.
    if (bgmSource) {
        bgmSource->SetClip(handle.Result());
        bgmSource->SetLoop(true);
    }
}

void AudioManager::PlayAudio(const std::string& name) {
    const AudioConfigRow* row = RowOf(name);
    if (!row) return;
    switch (static_cast<AudioPlayType>(row->audioType)) {
    case AudioPlayType::BGM: PlayBgm(name); break;
    case AudioPlayType::SingleAudio: PlaySingleAudio(name); break;
    case AudioPlayType::MulitAudio: PlayMulitAudio(name); break;
    default: break;
    }
}

// The name is not used: the source plays the clip that OnBgmLoaded gave it, from the start and at
// the fixed volume 0.1.
void AudioManager::PlayBgm(const std::string&) {
    if (!bgmSource) return;
    bgmSource->Stop();
    bgmSource->SetVolume(kMusicVolume);
    bgmSource->Play();
}

float AudioManager::EffectVolumeOf(const std::string& name) const {
    const AudioConfigRow* row = RowOf(name);
    if (!row) return 0.0f;
    // Both factors are percents. A row volume of 50 with a player setting of 80 gives 0.5 * 80 /
    // 100 = 0.4.
    return static_cast<float>(row->volume) / 100.0f * static_cast<float>(OtherAudioNum()) / 100.0f;
}

void AudioManager::PlaySingleAudio(const std::string& name) {
    // A request that comes while the source is still playing is dropped, so single effects neither
    // overlap nor cut each other off.
    if (!singleSource || singleSource->isPlaying()) return;
    singleSource->Stop();
    singleSource->SetClip(GetClip(name));
    singleSource->SetVolume(EffectVolumeOf(name));
    singleSource->Play();
}

void AudioManager::PlayMulitAudio(const std::string& name) {
    AudioSource* source = GetFreeSource();
    if (!source) return;
    source->SetClip(GetClip(name));
    source->SetVolume(EffectVolumeOf(name));
    source->Play();
}

AudioClip* AudioManager::GetClip(const std::string& name) {
    const AudioConfigRow* row = RowOf(name);
    if (!row) return nullptr;
    return AssetbankLoader::Instance()->GetLoadDicsPerfabs<AudioClip>(row->clipPath);
}

// Reuses the first idle source and adds one only when all are busy, so the list grows to the
// largest number of effects that sounded at once and does not shrink.
AudioSource* AudioManager::GetFreeSource() {
    for (auto& source : multiSources) {
        if (source && !source->isPlaying()) return source.get();
    }
    if (!audioObject) return nullptr;
    AudioSource* added = audioObject->AddComponent<AudioSource>();
    multiSources.emplace_back(added);
    return added;
}

void AudioManager::StopBgm() {
    if (bgmSource) bgmSource->Stop();
}

// Covers the overlapping effects only; singleSource and the music play on.
void AudioManager::StopAllEffects() {
    for (auto& source : multiSources) {
        if (source && source->isPlaying()) source->Stop();
    }
}

void AudioManager::SetBgmVolume(int value) {
    // The old value has to be kept before it is overwritten, because the rescale works from the
    // ratio of new to old. Both start at 0, so the first call only records the value.
    lastBgmVolume = bgmVolume;
    bgmVolume = value;
    RescaleBgmVolume();
}

void AudioManager::SetEffectVolume(int value) {
    lastEffectVolume = effectVolume;
    effectVolume = value;
    RescaleEffectVolumes();
}

// From a previous value of 0 there is nothing to scale from: the sources keep their volume.
void AudioManager::RescaleBgmVolume() {
    if (!bgmSource || lastBgmVolume == 0) return;
    // Scales the current volume by new over old: a source at 0.1 going from 50 to 25 ends at 0.1 /
    // 50 * 25 = 0.05.
    bgmSource->SetVolume(bgmSource->volume() / static_cast<float>(lastBgmVolume) * static_cast<float>(bgmVolume));
}

void AudioManager::RescaleEffectVolumes() {
    // Also keeps the division below from dividing by zero.
    if (lastEffectVolume == 0) return;
    auto rescale = [this](AudioSource* s) {
        if (s) s->SetVolume(s->volume() / static_cast<float>(lastEffectVolume) * static_cast<float>(effectVolume));
    };
    rescale(singleSource.get());
    for (auto& s : multiSources) rescale(s.get());
}

void AudioManager::LogClipName(const AudioClip* clip) {
    if (clip) Debug::Log(clip->name());
}
