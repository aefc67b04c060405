/*
 * Holds the player record and its balance; SetData or CreateDefaultData must come first, and a
 * completed balance change notifies the listeners, which is how SaveDataManager comes to write the
 * file.
 */
#include "core/PlayerBaseDataManager.h"

#include <stdexcept>

void PlayerBaseDataManager::SetData(std::shared_ptr<Data> data) {
    if (!data) {
        CreateDefaultData();
        return;
    }
    // A record of another type becomes null here, and Held then throws.
    playerBaseData = std::dynamic_pointer_cast<PlayerBaseData>(data);
}

void PlayerBaseDataManager::CreateDefaultData() {
    playerBaseData = std::make_shared<PlayerBaseData>();
    playerBaseData->SetGlodsNum(1);
    playerBaseData->SetResurrectionConinsNum(1);
    playerBaseData->SetGameQuality(GameQualityType::low);
}

PlayerBaseData& PlayerBaseDataManager::Held() {
    if (!playerBaseData) throw std::logic_error("the player holder has no player record");
    return *playerBaseData;
}

void PlayerBaseDataManager::AddGlods(int n) {
    Held().SetGlodsNum(Held().GlodsNum() + n);
    NotifyDataChanged();
}

// At least 1 must remain: with 5 held, spending 4 succeeds and spending 5 changes nothing.
bool PlayerBaseDataManager::TrySpendGlods(int n) {
    PlayerBaseData& p = Held();
    // In 64 bits, so that a huge n cannot wrap around into a "balance left".
    if (static_cast<long long>(p.GlodsNum()) - n <= 0) return false;
    p.SetGlodsNum(p.GlodsNum() - n);
    NotifyDataChanged();
    return true;
}
