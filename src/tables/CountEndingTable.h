#pragma once

#include <vector>

#include "tables/CountEndingRow.h"
#include "tables/CsvTableBase.h"

// The value endings (card kind 数值结局), chosen by the code of the realm value that left
// its range.
// File "Assets/HotUpDate/Tables/CountEnding.csv", 7 columns, keyed by id.
class CountEndingTable : public CsvTableBase<CountEndingRow, &CountEndingRow::id> {
public:
    CountEndingTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;

    // The ids of the rows whose condition equals `condition`, in file order; empty when
    // there is none.
    std::vector<int> GetIdsByCondition(int condition) const;
};
