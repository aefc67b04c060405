#pragma once

#include "tables/CardPool.h"
#include "tables/CsvTableBase.h"
#include "tables/OrdinaryRandomEventRow.h"

// The random events (card kind 普通随机).
// File "Assets/HotUpDate/Tables/OrdinaryRandomEvent.CSV", 21 columns, keyed by id.
class OrdinaryRandomEventTable : public CsvTableBase<OrdinaryRandomEventRow, &OrdinaryRandomEventRow::id> {
public:
    OrdinaryRandomEventTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;

    int GetRowCount() const;

    // Appends to the pool's 普通随机 list the id of every row of this course and stage, in
    // file order. The list is created with its first id; without a match the pool is left
    // as it was.
    void AddEventsToPool(CardPool& pool, int course, int stage) const;
};
