#pragma once

#include <memory>
#include <utility>

#include "core/save/Data.h"
#include "core/save/LockState.h"
#include "tables/BranchEventEndingRow.h"

// One entry of the ending book: a branch ending and its state.
// The row is absent (null) only in a record read from a save file that held none.
struct BranchEventEndingBookData : public Data {
    std::shared_ptr<const BranchEventEndingRow> endingData;
    LockState lockState = LockState::None;

    BranchEventEndingBookData() = default;
    // A locked entry for the row (see TableRowRef for a row of the tables).
    explicit BranchEventEndingBookData(std::shared_ptr<const BranchEventEndingRow> row) : endingData(std::move(row)) {}
};
