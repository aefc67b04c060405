#pragma once

#include <memory>
#include <utility>

#include "core/save/Data.h"
#include "core/save/LockState.h"
#include "tables/MainCircuitEventEndingRow.h"

// One entry of the ending book: a main-line ending and its state.
// The row is absent (null) only in a record read from a save file that held none.
struct MainCircuitEventEndingBookData : public Data {
    std::shared_ptr<const MainCircuitEventEndingRow> endingData;
    LockState lockState = LockState::None;

    MainCircuitEventEndingBookData() = default;
    // A locked entry for the row (see TableRowRef for a row of the tables).
    explicit MainCircuitEventEndingBookData(std::shared_ptr<const MainCircuitEventEndingRow> row)
        : endingData(std::move(row)) {}
};
