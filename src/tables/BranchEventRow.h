#pragma once

#include <cstdint>
#include <string>

#include "tables/EventRowBase.h"

// A branch event card (kind 支线), one line of BranchEvent.CSV.
// Fields in column order; the field names are also the keys of the saved row.
struct BranchEventRow : public EventRowBase {
    int32_t id = 0;
    std::string imagePath;
    std::string eventText;
    std::string rightText;
    int32_t rightNextId = 0;
    int32_t rightEndingId = 0;
    int32_t rightBuffId = 0;
    int32_t rightLandTax = 0;
    int32_t rightHealth = 0;
    int32_t rightSubject = 0;
    int32_t rightPeople = 0;
    std::string leftText;
    int32_t leftNextId = 0;
    int32_t leftEndingId = 0;
    int32_t leftBuffId = 0;
    int32_t leftLandTax = 0;
    int32_t leftHealth = 0;
    int32_t leftSubject = 0;
    int32_t leftPeople = 0;
    int32_t characterId = 0;
    bool isEntry = false;
    int32_t buffChance = 0;
    int32_t jumpGroup = 0;
    int32_t group = 0;
    int32_t course = 0;
    int32_t stage = 0;
};
