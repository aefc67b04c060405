#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/save/AchievementBookData.h"
#include "core/save/AudioBaseData.h"
#include "core/save/BranchEventEndingBookData.h"
#include "core/save/CharacterBookData.h"
#include "core/save/CountEndingBookData.h"
#include "core/save/EventCountBaseData.h"
#include "core/save/MainCircuitEventEndingBookData.h"
#include "core/save/OrdinaryRandomEventEndingBookData.h"
#include "core/save/PlayerBaseData.h"
#include "core/save/RinkingBaseData.h"

// The root record of the save file, its members in file order. A new record holds no records
// and no lists (all absent: null pointer, empty optional) and false flags; a save fills it from
// the holders (sharing their records) and the game manager, a read from the file.
struct AllData {
    std::shared_ptr<PlayerBaseData> playerBaseData;
    std::shared_ptr<AudioBaseData> audioBaseData;
    std::optional<std::vector<AchievementBookData>> i_Book_Achievements;
    std::optional<std::vector<CharacterBookData>> i_Book_Characters;
    std::optional<std::vector<MainCircuitEventEndingBookData>> i_Book_MainCircuitEventEndings;
    std::optional<std::vector<BranchEventEndingBookData>> i_Book_BranchEventEndings;
    std::optional<std::vector<OrdinaryRandomEventEndingBookData>> i_Book_OrdinaryRandomEventEndings;
    std::optional<std::vector<CountEndingBookData>> i_Book_CountEndings;
    std::optional<std::vector<RinkingBaseData>> rinkingBaseDatas;
    std::optional<std::vector<EventCountBaseData>> eventCountBaseDatas_1;
    std::optional<std::vector<EventCountBaseData>> eventCountBaseDatas_2;
    std::optional<std::vector<EventCountBaseData>> eventCountBaseDatas_3;
    bool isCoure_1 = false;
    bool isCoure_2 = false;
    bool isStartPanel = false;
};
