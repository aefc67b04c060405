#include "tables/BuffTable.h"

BuffTable::BuffTable() : CsvTableBase("Assets/HotUpDate/Tables/Buff.CSV", 10) {}

void BuffTable::ParseRow(CsvLine& line, BuffRow& row) const {
    line.Read(row.id, row.iconPath, row.name, row.description, row.landTax, row.health, row.subject, row.people,
              row.count, row.isUp);
}

std::vector<const BuffRow*> BuffTable::GetAllRows() const {
    std::vector<const BuffRow*> rows;
    rows.reserve(GetRows().size());
    for (const auto& row : GetRows()) rows.push_back(row.get());
    return rows;
}
