#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/RowColumn.h"

// The settings of one sound, one line of AudioConfig.csv; the key is `name`.
// `audioType` holds an AudioPlayType value.
// Fields in column order; the field names are also the keys of the saved row.
struct AudioConfigRow {
    std::string id;
    std::string name;
    int32_t volume = 0;
    std::string clipPath;
    int32_t audioType = 0;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = AudioConfigRow;
        return std::tuple{QM_COLUMN(R, id), QM_COLUMN(R, name), QM_COLUMN(R, volume), QM_COLUMN(R, clipPath),
                          QM_COLUMN(R, audioType)};
    }
};
