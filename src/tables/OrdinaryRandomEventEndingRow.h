#pragma once

#include <cstdint>
#include <string>

// A random ending (kind 随机结局), one line of OrdinaryRandomEventEnding.csv.
// Fields in column order; the field names are also the keys of the saved row.
struct OrdinaryRandomEventEndingRow {
    int32_t id = 0;
    std::string imagePath;
    std::string bookText;
    std::string eventText;
    std::string extraText;
    int32_t extraValue = 0;
};
