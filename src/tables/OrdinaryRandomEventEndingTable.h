#pragma once

#include "tables/CsvTableBase.h"
#include "tables/OrdinaryRandomEventEndingRow.h"

// The random endings (card kind 随机结局).
// File "Assets/HotUpDate/Tables/OrdinaryRandomEventEnding.csv", 6 columns, keyed by id.
class OrdinaryRandomEventEndingTable
    : public CsvTableBase<OrdinaryRandomEventEndingRow, &OrdinaryRandomEventEndingRow::id> {
public:
    OrdinaryRandomEventEndingTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;
};
