#include "tables/OrdinaryRandomEventTable.h"

OrdinaryRandomEventTable::OrdinaryRandomEventTable()
    : CsvTableBase("Assets/HotUpDate/Tables/OrdinaryRandomEvent.CSV", 21) {}

void OrdinaryRandomEventTable::ParseRow(CsvLine& line, OrdinaryRandomEventRow& row) const {
    line.Read(row.id, row.imagePath, row.eventText, row.rightText, row.rightEndingId, row.rightBuffId, row.rightLandTax,
              row.rightHealth, row.rightSubject, row.rightPeople, row.leftText, row.leftEndingId, row.leftBuffId,
              row.leftLandTax, row.leftHealth, row.leftSubject, row.leftPeople, row.characterId, row.buffChance,
              row.course, row.stage);
}

int OrdinaryRandomEventTable::GetRowCount() const { return static_cast<int>(GetRows().size()); }

void OrdinaryRandomEventTable::AddEventsToPool(CardPool& pool, int course, int stage) const {
    for (const auto& row : GetRows()) {
        if (row->course == course && row->stage == stage) pool[CardType::普通随机].push_back(row->id);
    }
}
