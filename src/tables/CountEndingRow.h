#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/RowColumn.h"

// A value ending (kind 数值结局), one line of CountEnding.csv. `condition` is the
// code of the realm value that left its range (1 to 10).
// Fields in column order; the field names are also the keys of the saved row.
struct CountEndingRow {
    int32_t id = 0;
    std::string imagePath;
    std::string bookText;
    std::string eventText;
    int32_t condition = 0;
    std::string extraText;
    int32_t extraValue = 0;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = CountEndingRow;
        return std::tuple{QM_COLUMN(R, id),        QM_COLUMN(R, imagePath), QM_COLUMN(R, bookText),
                          QM_COLUMN(R, eventText), QM_COLUMN(R, condition), QM_COLUMN(R, extraText),
                          QM_COLUMN(R, extraValue)};
    }
};
