#include "tables/MainCircuitEventTable.h"

MainCircuitEventTable::MainCircuitEventTable() : CsvTableBase("Assets/HotUpDate/Tables/MainCircuitEvent.CSV", 27) {}

void MainCircuitEventTable::ParseRow(CsvLine& line, MainCircuitEventRow& row) const {
    line.Read(row.id, row.imagePath, row.eventText, row.rightText, row.rightNextId, row.rightEndingId1,
              row.rightEndingId2, row.rightBuffId, row.rightLandTax, row.rightHealth, row.rightSubject, row.rightPeople,
              row.leftText, row.leftNextId, row.leftEndingId1, row.leftEndingId2, row.leftBuffId, row.leftLandTax,
              row.leftHealth, row.leftSubject, row.leftPeople, row.characterId, row.endingStat, row.endingThreshold,
              row.isEntry, row.buffChance, row.course);
}

std::vector<int> MainCircuitEventTable::GetEntryIdsOfCourse(int course) const {
    std::vector<int> ids;
    for (const auto& row : GetRows()) {
        if (row->course == course && row->isEntry) ids.push_back(row->id);
    }
    return ids;
}
