/*
 * Converts between screen names and PanelType by position in one table, so kNames must keep the
 * order of the enum's values: "GamePanel" at index 1 is value 1.
 */
#include "core/base/PanelType.h"

#include <array>

namespace {
constexpr std::array<const char*, 8> kNames = {"MainPanel",     "GamePanel",        "I_BookPanel",      "RankingPanel",
                                               "Ach_BookPanel", "People_BookPanel", "Ending_BookPanel", "LoadPanel"};
}

std::optional<PanelType> ParsePanelType(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<PanelType>(i);
    }
    return std::nullopt;
}

// A value outside the table makes at() throw std::out_of_range.
const char* PanelTypeName(PanelType type) { return kNames.at(static_cast<size_t>(type)); }
