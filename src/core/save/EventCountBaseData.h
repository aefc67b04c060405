#pragma once

#include <memory>
#include <utility>

#include "core/save/Data.h"
#include "core/save/LockState.h"
#include "tables/EventRowBase.h"

// One event of a course's seen-event list: the event row (a MainCircuitEventRow,
// BranchEventRow or OrdinaryRandomEventRow, told apart by dynamic_cast) and whether it was
// seen. The state goes from None straight to Unlocked; it is never Waiting.
// The row is absent (null) only in a record read from a save file that held none.
struct EventCountBaseData : public Data {
    std::shared_ptr<const EventRowBase> eventData;
    LockState lockState = LockState::None;

    EventCountBaseData() = default;
    // An unseen entry for the row (see TableRowRef for a row of the tables).
    explicit EventCountBaseData(std::shared_ptr<const EventRowBase> row) : eventData(std::move(row)) {}
};
