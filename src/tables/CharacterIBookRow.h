#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/RowColumn.h"

// A character of the character book, one line of CharacterIBook.CSV.
// Fields in column order; the field names are also the keys of the saved row.
struct CharacterIBookRow {
    int32_t id = 0;
    std::string imagePath;
    std::string name;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = CharacterIBookRow;
        return std::tuple{QM_COLUMN(R, id), QM_COLUMN(R, imagePath), QM_COLUMN(R, name)};
    }
};
