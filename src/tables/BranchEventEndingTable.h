#pragma once

#include "tables/BranchEventEndingRow.h"
#include "tables/CsvTableBase.h"

// The branch endings (card kind 支线结局).
// File "Assets/HotUpDate/Tables/BranchEventEnding.csv", 6 columns, keyed by id.
class BranchEventEndingTable : public CsvTableBase<BranchEventEndingRow, &BranchEventEndingRow::id> {
public:
    BranchEventEndingTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;
};
