#pragma once

#include <string>
#include <utility>

#include "core/save/Data.h"

// One entry of the ranking: a score and a name.
struct RinkingBaseData : public Data {
    int score = 0;
    std::string name;

    RinkingBaseData() = default;
    RinkingBaseData(int score, std::string name) : score(score), name(std::move(name)) {}
};
