/*
 * Finds value endings by scanning all rows, since condition is not the key and several rows may
 * share it.
 */
#include "tables/CountEndingTable.h"

CountEndingTable::CountEndingTable() : CsvTableBase("Assets/HotUpDate/Tables/CountEnding.csv") {}

std::vector<int> CountEndingTable::GetIdsByCondition(int condition) const {
    std::vector<int> ids;
    for (const auto& row : GetRows()) {
        if (row->condition == condition) ids.push_back(row->id);
    }
    return ids;
}
