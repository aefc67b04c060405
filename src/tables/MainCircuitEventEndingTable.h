#pragma once

#include "tables/CsvTableBase.h"
#include "tables/MainCircuitEventEndingRow.h"

// The main-line endings (card kind 主线结局).
// File "Assets/HotUpDate/Tables/MainCircuitEventEnding.csv", 6 columns, keyed by id.
class MainCircuitEventEndingTable : public CsvTableBase<MainCircuitEventEndingRow, &MainCircuitEventEndingRow::id> {
public:
    MainCircuitEventEndingTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;
};
