#pragma once

#include "core/save/Data.h"

// The volume record of the save file. `OtherAudioNum` scales the sound effects; nothing reads
// `BgmAudioNum`.
class AudioBaseData : public Data {
public:
    int BgmAudioNum() const { return bgmAudioNum; }
    void SetBgmAudioNum(int value) { bgmAudioNum = value; }
    int OtherAudioNum() const { return otherAudioNum; }
    void SetOtherAudioNum(int value) { otherAudioNum = value; }

private:
    int bgmAudioNum = 0;
    int otherAudioNum = 0;
};
