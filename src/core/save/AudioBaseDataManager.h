#pragma once

#include <memory>

#include "core/save/AudioBaseData.h"
#include "core/save/BaseDataManager.h"

// Holds the volume record. The audio manager reads OtherAudioNum (the effects' volume, in
// percent) through it; nothing reads BgmAudioNum.
class AudioBaseDataManager : public BaseDataManager {
public:
    void SetData(std::shared_ptr<Data> data) override;
    // Music 50, effects 100.
    void CreateDefaultData();
    // Sets the music volume, then tells onDataChanged (nothing listens to this holder's).
    void SetBgmAudioNum(int n);

    // The held record; nullptr only after SetData was given a record of another kind.
    const std::shared_ptr<AudioBaseData>& GetAudioBaseData() const { return audioBaseData; }

private:
    std::shared_ptr<AudioBaseData> audioBaseData;
};
