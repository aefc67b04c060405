#pragma once

#include "core/save/Data.h"
#include "core/save/GameQualityType.h"

// The player record of the save file. Only the three properties are saved; no game rule reads
// them. A record read from a file without them keeps 0, 0, hight.
class PlayerBaseData : public Data {
public:
    int GlodsNum() const { return glodsNum; }
    void SetGlodsNum(int value) { glodsNum = value; }
    int ResurrectionConinsNum() const { return resurrectionConinsNum; }
    void SetResurrectionConinsNum(int value) { resurrectionConinsNum = value; }
    GameQualityType GameQuality() const { return gameQuality; }
    void SetGameQuality(GameQualityType value) { gameQuality = value; }

private:
    int glodsNum = 0;
    int resurrectionConinsNum = 0;
    GameQualityType gameQuality = GameQualityType::hight;
};
