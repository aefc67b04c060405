#pragma once

#include <memory>
#include <utility>

#include "core/save/Data.h"
#include "core/save/LockState.h"
#include "tables/AchievementIBookRow.h"

// One entry of the achievement book: an achievement and its state.
// The row is absent (null) only in a record read from a save file that held none.
struct AchievementBookData : public Data {
    std::shared_ptr<const AchievementIBookRow> achData;
    LockState lockState = LockState::None;

    AchievementBookData() = default;
    // A locked entry for the row (see TableRowRef for a row of the tables).
    explicit AchievementBookData(std::shared_ptr<const AchievementIBookRow> row) : achData(std::move(row)) {}
};
