/*
 * Binds the random-event table to its address and feeds matching ids to the card pool.
 */
#include "tables/OrdinaryRandomEventTable.h"

OrdinaryRandomEventTable::OrdinaryRandomEventTable()
    : CsvTableBase("Assets/HotUpDate/Tables/OrdinaryRandomEvent.CSV") {}

// Counts rows, not distinct ids.
int OrdinaryRandomEventTable::GetRowCount() const { return static_cast<int>(GetRows().size()); }

// Scans every row, so the index plays no part.
void OrdinaryRandomEventTable::AddEventsToPool(CardPool& pool, int course, int stage) const {
    for (const auto& row : GetRows()) {
        if (row->course == course && row->stage == stage) pool[CardType::普通随机].push_back(row->id);
    }
}
