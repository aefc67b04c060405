#pragma once

#include <memory>
#include <utility>

#include "core/save/Data.h"
#include "core/save/LockState.h"
#include "tables/OrdinaryRandomEventEndingRow.h"

// One entry of the ending book: a random ending and its state.
// The row is absent (null) only in a record read from a save file that held none.
struct OrdinaryRandomEventEndingBookData : public Data {
    std::shared_ptr<const OrdinaryRandomEventEndingRow> endingData;
    LockState lockState = LockState::None;

    OrdinaryRandomEventEndingBookData() = default;
    // A locked entry for the row (see TableRowRef for a row of the tables).
    explicit OrdinaryRandomEventEndingBookData(std::shared_ptr<const OrdinaryRandomEventEndingRow> row)
        : endingData(std::move(row)) {}
};
