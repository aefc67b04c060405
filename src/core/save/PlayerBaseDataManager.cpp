#include "core/save/PlayerBaseDataManager.h"

#include <limits>
#include <stdexcept>
#include <string>

void PlayerBaseDataManager::SetData(std::shared_ptr<Data> data) {
    if (!data) {
        CreateDefaultData();
        return;
    }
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
    PlayerBaseData& p = Held();
    long long sum = static_cast<long long>(p.GlodsNum()) + n;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) {
        throw std::out_of_range("adding " + std::to_string(n) + " coins to " + std::to_string(p.GlodsNum()) +
                                " leaves the range of the coin count");
    }
    p.SetGlodsNum(static_cast<int>(sum));
    NotifyDataChanged();
}

bool PlayerBaseDataManager::TrySpendGlods(int n) {
    PlayerBaseData& p = Held();
    // In 64 bits, so that no n can wrap the balance around; a balance that would not fit (a
    // "spend" of a huge negative amount) is refused like one that would run out.
    long long left = static_cast<long long>(p.GlodsNum()) - n;
    if (left <= 0 || left > std::numeric_limits<int>::max()) return false;
    p.SetGlodsNum(static_cast<int>(left));
    NotifyDataChanged();
    return true;
}
