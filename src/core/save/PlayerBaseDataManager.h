#pragma once

#include <memory>

#include "core/save/BaseDataManager.h"
#include "core/save/PlayerBaseData.h"

// Holds the player record: the coins, the resurrection coins and the graphics quality. No game
// rule reads them; they are only kept and saved.
class PlayerBaseDataManager : public BaseDataManager {
public:
    void SetData(std::shared_ptr<Data> data) override;
    // 1 coin, 1 resurrection coin, quality low.
    void CreateDefaultData();

    // Adds n coins, then tells onDataChanged (which saves). A sum beyond 32 bits throws
    // std::out_of_range and changes nothing.
    void AddGlods(int n);
    // Spends n coins only if at least one coin is left afterwards: a balance of 5 can spend at
    // most 4. Returns whether it spent them (and told onDataChanged); a balance that would leave
    // 32 bits is refused too.
    bool TrySpendGlods(int n);

    // The held record; nullptr only after SetData was given a record of another kind.
    const std::shared_ptr<PlayerBaseData>& GetPlayerBaseData() const { return playerBaseData; }

private:
    PlayerBaseData& Held();

    std::shared_ptr<PlayerBaseData> playerBaseData;
};
