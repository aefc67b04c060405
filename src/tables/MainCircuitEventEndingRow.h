#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/RowColumn.h"

// A main-line ending (kind 主线结局), one line of MainCircuitEventEnding.csv.
// Fields in column order; the field names are also the keys of the saved row.
struct MainCircuitEventEndingRow {
    int32_t id = 0;
    std::string imagePath;
    std::string bookText;
    std::string eventText;
    std::string extraText;
    int32_t extraValue = 0;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = MainCircuitEventEndingRow;
        return std::tuple{QM_COLUMN(R, id),        QM_COLUMN(R, imagePath), QM_COLUMN(R, bookText),
                          QM_COLUMN(R, eventText), QM_COLUMN(R, extraText), QM_COLUMN(R, extraValue)};
    }
};
