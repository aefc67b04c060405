#pragma once

#include <vector>

#include "tables/BuffRow.h"
#include "tables/CsvTableBase.h"

// The buffs of the game screen's buff slots; slot i shows row i.
// File "Assets/HotUpDate/Tables/Buff.CSV", 10 columns, keyed by id.
class BuffTable : public CsvTableBase<BuffRow, &BuffRow::id> {
public:
    BuffTable();

    using CsvTableBase::GetRow;

    // A new list of every row in file order; the caller may change the list freely.
    std::vector<const BuffRow*> GetAllRows() const;
};
