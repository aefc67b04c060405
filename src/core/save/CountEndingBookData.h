#pragma once

#include <memory>
#include <utility>

#include "core/save/Data.h"
#include "core/save/LockState.h"
#include "tables/CountEndingRow.h"

// One entry of the ending book: a value ending and its state.
// The row is absent (null) only in a record read from a save file that held none.
struct CountEndingBookData : public Data {
    std::shared_ptr<const CountEndingRow> endingData;
    LockState lockState = LockState::None;

    CountEndingBookData() = default;
    // A locked entry for the row (see TableRowRef for a row of the tables).
    explicit CountEndingBookData(std::shared_ptr<const CountEndingRow> row) : endingData(std::move(row)) {}
};
