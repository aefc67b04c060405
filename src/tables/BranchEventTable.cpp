/*
 * Picks branch event ids out of the loaded rows by linear scans.
 */
#include "tables/BranchEventTable.h"

#include "engine/scene/Debug.h"

BranchEventTable::BranchEventTable() : CsvTableBase("Assets/HotUpDate/Tables/BranchEvent.CSV") {}

void BranchEventTable::SetData(std::string_view text) {
    engine::Debug::Log("设置数据");
    // The qualified name reaches the base version; a plain call would recurse into this override.
    CsvTableBase::SetData(text);
}

void BranchEventTable::AddEntryEventsToPool(CardPool& pool, int course, int stage) const {
    for (const auto& row : GetRows()) {
        // The list is indexed only after a match, because operator[] would create an empty one.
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
