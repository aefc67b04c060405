#pragma once

#include <string_view>
#include <vector>

#include "tables/BranchEventRow.h"
#include "tables/CardPool.h"
#include "tables/CsvTableBase.h"

// The branch events (card kind 支线).
// File "Assets/HotUpDate/Tables/BranchEvent.CSV", 26 columns, keyed by id.
class BranchEventTable : public CsvTableBase<BranchEventRow, &BranchEventRow::id> {
public:
    BranchEventTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;
    using CsvTableBase::SetData;

    // Logs "设置数据", then parses as every table does.
    void SetData(std::string_view text) override;

    // Appends to the pool's 支线 list the id of every entry row (isEntry) of this course and
    // stage, in file order. The list is created with its first id; without a match the pool
    // is left as it was.
    void AddEntryEventsToPool(CardPool& pool, int course, int stage) const;

    // The ids of every row of `group` (entry or not, any course and stage), in file order;
    // empty when there is none.
    std::vector<int> GetIdsInGroup(int group) const;
};
