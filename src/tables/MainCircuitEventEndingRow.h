#pragma once

#include <cstdint>
#include <string>

// A main-line ending (kind 主线结局), one line of MainCircuitEventEnding.csv.
// Fields in column order; the field names are also the keys of the saved row.
struct MainCircuitEventEndingRow {
    int32_t id = 0;
    std::string imagePath;
    std::string bookText;
    std::string eventText;
    std::string extraText;
    int32_t extraValue = 0;
};
