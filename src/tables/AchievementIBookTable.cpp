/*
 * Names the CSV file for the table base and filters its rows by condition with a linear scan.
 */
#include "tables/AchievementIBookTable.h"

AchievementIBookTable::AchievementIBookTable() : CsvTableBase("Assets/HotUpDate/Tables/AchievenmentIBook.CSV") {}

std::vector<const AchievementIBookRow*> AchievementIBookTable::GetRowsByConditionType(int conditionType) const {
    std::vector<const AchievementIBookRow*> rows;
    for (const auto& row : GetRows()) {
        // The table keeps ownership; callers get plain pointers and must not delete them.
        if (row->conditionType == conditionType) rows.push_back(row.get());
    }
    return rows;
}
