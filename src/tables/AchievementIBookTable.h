#pragma once

#include <vector>

#include "tables/AchievementIBookRow.h"
#include "tables/CsvTableBase.h"

// The achievements of the achievement book.
// File "Assets/HotUpDate/Tables/AchievenmentIBook.CSV", 5 columns, keyed by id.
class AchievementIBookTable : public CsvTableBase<AchievementIBookRow, &AchievementIBookRow::id> {
public:
    AchievementIBookTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;

    // The rows whose conditionType equals `conditionType`, in file order (the table's own
    // rows); empty when there is none.
    std::vector<const AchievementIBookRow*> GetRowsByConditionType(int conditionType) const;
};
