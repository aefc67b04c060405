#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/RowColumn.h"

// A buff that a buff slot offers, one line of Buff.CSV. The four value changes
// apply on each of the next `count` settled cards once the buff is unlocked.
// Fields in column order; the field names are also the keys of the saved row.
struct BuffRow {
    int32_t id = 0;
    std::string iconPath;
    std::string name;
    std::string description;
    int32_t landTax = 0;
    int32_t health = 0;
    int32_t subject = 0;
    int32_t people = 0;
    int32_t count = 0;
    bool isUp = false;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = BuffRow;
        return std::tuple{QM_COLUMN(R, id),          QM_COLUMN(R, iconPath), QM_COLUMN(R, name),
                          QM_COLUMN(R, description), QM_COLUMN(R, landTax),  QM_COLUMN(R, health),
                          QM_COLUMN(R, subject),     QM_COLUMN(R, people),   QM_COLUMN(R, count),
                          QM_COLUMN(R, isUp)};
    }
};
