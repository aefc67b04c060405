#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/RowColumn.h"

// An achievement of the achievement book, one line of AchievenmentIBook.CSV.
// `conditionType` says what unlocks it (1 to 7), `conditionValue` the card id or threshold.
// Fields in column order; the field names are also the keys of the saved row.
struct AchievementIBookRow {
    int32_t id = 0;
    std::string bookText;
    std::string extraText;
    int32_t conditionType = 0;
    int32_t conditionValue = 0;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = AchievementIBookRow;
        return std::tuple{QM_COLUMN(R, id), QM_COLUMN(R, bookText), QM_COLUMN(R, extraText),
                          QM_COLUMN(R, conditionType), QM_COLUMN(R, conditionValue)};
    }
};
