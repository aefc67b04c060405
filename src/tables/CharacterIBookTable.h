#pragma once

#include "tables/CharacterIBookRow.h"
#include "tables/CsvTableBase.h"

// The characters of the character book. Indexed like every table, but looked up by
// nobody: the book is made from the row list.
// File "Assets/HotUpDate/Tables/CharacterIBook.CSV", 3 columns, keyed by id.
class CharacterIBookTable : public CsvTableBase<CharacterIBookRow, &CharacterIBookRow::id> {
public:
    CharacterIBookTable();

    using CsvTableBase::GetRows;
};
