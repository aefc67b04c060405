#include "tables/BranchEventEndingTable.h"

BranchEventEndingTable::BranchEventEndingTable() : CsvTableBase("Assets/HotUpDate/Tables/BranchEventEnding.csv", 6) {}

void BranchEventEndingTable::ParseRow(CsvLine& line, BranchEventEndingRow& row) const {
    line.Read(row.id, row.imagePath, row.eventText, row.extraText, row.bookText, row.extraValue);
}
