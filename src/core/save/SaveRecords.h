#pragma once

#include "core/save/AllData.h"

// The records of the player's progress that the game keeps while it runs besides the two
// holders: the six books, the rankings, the three seen-event lists and three flags. The save
// layer is handed them to write and hands back what it read; it does not know who keeps them.
class SaveRecords {
public:
    // A new player's records, one locked entry per table row, appended to the lists kept.
    virtual void CreateNewData() = 0;
    // Empties every list kept.
    virtual void ClearRecords() = 0;
    // Copies every list and the three flags into `data`; the holders' records are left alone.
    virtual void WriteRecords(AllData& data) const = 0;
    // Takes over every list and the three flags of `data` (the lists are moved out). Each list
    // of `data` must be present.
    virtual void TakeRecords(AllData& data) = 0;

protected:
    ~SaveRecords() = default;
};
