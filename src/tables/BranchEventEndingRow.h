#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/RowColumn.h"

// A branch ending (kind 支线结局), one line of BranchEventEnding.csv. Its texts
// stand in other columns than those of the main-line and random endings.
// Fields in column order; the field names are also the keys of the saved row.
struct BranchEventEndingRow {
    int32_t id = 0;
    std::string imagePath;
    std::string eventText;
    std::string extraText;
    std::string bookText;
    int32_t extraValue = 0;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = BranchEventEndingRow;
        return std::tuple{QM_COLUMN(R, id),        QM_COLUMN(R, imagePath), QM_COLUMN(R, eventText),
                          QM_COLUMN(R, extraText), QM_COLUMN(R, bookText),  QM_COLUMN(R, extraValue)};
    }
};
