/*
 * Hands the character book file's path to CsvTableBase, which supplies the rows.
 */
#include "tables/CharacterIBookTable.h"

CharacterIBookTable::CharacterIBookTable() : CsvTableBase("Assets/HotUpDate/Tables/CharacterIBook.CSV") {}
