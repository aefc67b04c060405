/*
 * Builds a fresh list of plain pointers to rows that the table itself keeps holding.
 */
#include "tables/BuffTable.h"

BuffTable::BuffTable() : CsvTableBase("Assets/HotUpDate/Tables/Buff.CSV") {}

std::vector<const BuffRow*> BuffTable::GetAllRows() const {
    std::vector<const BuffRow*> rows;
    rows.reserve(GetRows().size());
    for (const auto& row : GetRows()) rows.push_back(row.get());
    return rows;
}
