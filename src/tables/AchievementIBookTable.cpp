#include "tables/AchievementIBookTable.h"

AchievementIBookTable::AchievementIBookTable() : CsvTableBase("Assets/HotUpDate/Tables/AchievenmentIBook.CSV", 5) {}

void AchievementIBookTable::ParseRow(CsvLine& line, AchievementIBookRow& row) const {
    line.Read(row.id, row.bookText, row.extraText, row.conditionType, row.conditionValue);
}

std::vector<const AchievementIBookRow*> AchievementIBookTable::GetRowsByConditionType(int conditionType) const {
    std::vector<const AchievementIBookRow*> rows;
    for (const auto& row : GetRows()) {
        if (row->conditionType == conditionType) rows.push_back(row.get());
    }
    return rows;
}
