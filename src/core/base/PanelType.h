#pragma once

#include <optional>
#include <string>

// The eight screens; each member name is also the name of the screen's class and template.
enum class PanelType {
    MainPanel = 0,
    GamePanel = 1,
    I_BookPanel = 2,
    RankingPanel = 3,
    Ach_BookPanel = 4,
    People_BookPanel = 5,
    Ending_BookPanel = 6,
    LoadPanel = 7,
};

// "MainPanel" -> PanelType::MainPanel, exactly and with case; nothing for any other text.
std::optional<PanelType> ParsePanelType(const std::string& name);
const char* PanelTypeName(PanelType type);
