#include "tables/BranchEventTable.h"

#include "engine/scene/Debug.h"

BranchEventTable::BranchEventTable() : CsvTableBase("Assets/HotUpDate/Tables/BranchEvent.CSV", 26) {}

void BranchEventTable::ParseRow(CsvLine& line, BranchEventRow& row) const {
    line.Read(row.id, row.imagePath, row.eventText, row.rightText, row.rightNextId, row.rightEndingId, row.rightBuffId,
              row.rightLandTax, row.rightHealth, row.rightSubject, row.rightPeople, row.leftText, row.leftNextId,
              row.leftEndingId, row.leftBuffId, row.leftLandTax, row.leftHealth, row.leftSubject, row.leftPeople,
              row.characterId, row.isEntry, row.buffChance, row.jumpGroup, row.group, row.course, row.stage);
}

void BranchEventTable::SetData(std::string_view text) {
    engine::Debug::Log("设置数据");
    CsvTableBase::SetData(text);
}

void BranchEventTable::AddEntryEventsToPool(CardPool& pool, int course, int stage) const {
    for (const auto& row : GetRows()) {
        if (row->course == course && row->stage == stage && row->isEntry) pool[CardType::支线].push_back(row->id);
    }
}

std::vector<int> BranchEventTable::GetIdsInGroup(int group) const {
    std::vector<int> ids;
    for (const auto& row : GetRows()) {
        if (row->group == group) ids.push_back(row->id);
    }
    return ids;
}
