#include "tables/CharacterIBookTable.h"

CharacterIBookTable::CharacterIBookTable() : CsvTableBase("Assets/HotUpDate/Tables/CharacterIBook.CSV", 3) {}

void CharacterIBookTable::ParseRow(CsvLine& line, CharacterIBookRow& row) const {
    line.Read(row.id, row.imagePath, row.name);
}
