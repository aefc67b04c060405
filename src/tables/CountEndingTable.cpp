#include "tables/CountEndingTable.h"

CountEndingTable::CountEndingTable() : CsvTableBase("Assets/HotUpDate/Tables/CountEnding.csv", 7) {}

void CountEndingTable::ParseRow(CsvLine& line, CountEndingRow& row) const {
    line.Read(row.id, row.imagePath, row.bookText, row.eventText, row.condition, row.extraText, row.extraValue);
}

std::vector<int> CountEndingTable::GetIdsByCondition(int condition) const {
    std::vector<int> ids;
    for (const auto& row : GetRows()) {
        if (row->condition == condition) ids.push_back(row->id);
    }
    return ids;
}
