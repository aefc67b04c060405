#pragma once

#include <memory>
#include <utility>

#include "core/save/Data.h"
#include "core/save/LockState.h"
#include "tables/CharacterIBookRow.h"

// One entry of the character book: a character and its state.
// The row is absent (null) only in a record read from a save file that held none.
struct CharacterBookData : public Data {
    std::shared_ptr<const CharacterIBookRow> peopleData;
    LockState lockState = LockState::None;

    CharacterBookData() = default;
    // A locked entry for the row (see TableRowRef for a row of the tables).
    explicit CharacterBookData(std::shared_ptr<const CharacterIBookRow> row) : peopleData(std::move(row)) {}
};
