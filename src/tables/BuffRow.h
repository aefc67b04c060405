#pragma once

#include <cstdint>
#include <string>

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
};
