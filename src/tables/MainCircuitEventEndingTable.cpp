#include "tables/MainCircuitEventEndingTable.h"

MainCircuitEventEndingTable::MainCircuitEventEndingTable()
    : CsvTableBase("Assets/HotUpDate/Tables/MainCircuitEventEnding.csv", 6) {}

void MainCircuitEventEndingTable::ParseRow(CsvLine& line, MainCircuitEventEndingRow& row) const {
    line.Read(row.id, row.imagePath, row.bookText, row.eventText, row.extraText, row.extraValue);
}
