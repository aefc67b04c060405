#pragma once

#include <vector>

#include "tables/CsvTableBase.h"
#include "tables/MainCircuitEventRow.h"

// The main-line events (card kind 主线).
// File "Assets/HotUpDate/Tables/MainCircuitEvent.CSV", 27 columns, keyed by id.
class MainCircuitEventTable : public CsvTableBase<MainCircuitEventRow, &MainCircuitEventRow::id> {
public:
    MainCircuitEventTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;

    // The ids of the rows of `course` that can begin its main line (isEntry), in file
    // order; empty when there is none.
    std::vector<int> GetEntryIdsOfCourse(int course) const;
};
