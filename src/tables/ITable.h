#pragma once

#include "engine/scene/Task.h"

// A content table that loads itself from its CSV asset.
class ITable {
public:
    virtual ~ITable() = default;

    // Loads and parses the table. The task completes when the rows are in place or the
    // asset could not be loaded (the table then stays empty); it faults with
    // TableParseError when a data line cannot be read.
    virtual engine::Task LoadAsync() = 0;
};
