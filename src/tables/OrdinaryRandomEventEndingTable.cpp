#include "tables/OrdinaryRandomEventEndingTable.h"

OrdinaryRandomEventEndingTable::OrdinaryRandomEventEndingTable()
    : CsvTableBase("Assets/HotUpDate/Tables/OrdinaryRandomEventEnding.csv", 6) {}

void OrdinaryRandomEventEndingTable::ParseRow(CsvLine& line, OrdinaryRandomEventEndingRow& row) const {
    line.Read(row.id, row.imagePath, row.bookText, row.eventText, row.extraText, row.extraValue);
}
