#pragma once

#include <memory>

#include "core/save/Data.h"
#include "engine/ui/UiEvent.h"

// Base of the holders of the two settings records of the save file (player, volume). Each
// holder owns its record (shared with AllData while a save is written).
class BaseDataManager {
public:
    virtual ~BaseDataManager() = default;

    // Called after every change made through the holder; the save store hooks SaveData to the
    // player holder's.
    engine::UiEvent<> onDataChanged;

    // Takes a record read from the save file; nullptr (none in the file) makes the defaults,
    // and a record of another kind leaves the holder with none.
    virtual void SetData(std::shared_ptr<Data> data) = 0;

    void NotifyDataChanged() {
        if (onDataChanged.listenerCount() > 0) onDataChanged.Invoke();
    }
};
