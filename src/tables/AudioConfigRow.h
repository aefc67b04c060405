#pragma once

#include <cstdint>
#include <string>

// The settings of one sound, one line of AudioConfig.csv; the key is `name`.
// `audioType` holds an AudioPlayType value.
// Fields in column order; the field names are also the keys of the saved row.
struct AudioConfigRow {
    std::string id;
    std::string name;
    int32_t volume = 0;
    std::string clipPath;
    int32_t audioType = 0;
};
