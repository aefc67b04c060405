#pragma once

#include <cstdint>
#include <string>

// An achievement of the achievement book, one line of AchievenmentIBook.CSV.
// `conditionType` says what unlocks it (1 to 7), `conditionValue` the card id or threshold.
// Fields in column order; the field names are also the keys of the saved row.
struct AchievementIBookRow {
    int32_t id = 0;
    std::string bookText;
    std::string extraText;
    int32_t conditionType = 0;
    int32_t conditionValue = 0;
};
