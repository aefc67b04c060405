/*
 * Installs a loaded or default volume record without raising onDataChanged; only a volume change
 * made through the holder raises it.
 */
#include "core/save/AudioBaseDataManager.h"

#include <stdexcept>

void AudioBaseDataManager::SetData(std::shared_ptr<Data> data) {
    if (!data) {
        CreateDefaultData();
        return;
    }
    // A failed cast also drops the earlier record, so SetBgmAudioNum then throws.
    audioBaseData = std::dynamic_pointer_cast<AudioBaseData>(data);
}

void AudioBaseDataManager::CreateDefaultData() {
    // A new object, so pointers copied earlier keep the old record.
    audioBaseData = std::make_shared<AudioBaseData>();
    audioBaseData->SetBgmAudioNum(50);
    audioBaseData->SetOtherAudioNum(100);
}

void AudioBaseDataManager::SetBgmAudioNum(int n) {
    if (!audioBaseData) throw std::logic_error("the audio holder has no volume record");
    audioBaseData->SetBgmAudioNum(n);
    NotifyDataChanged();
}
