#pragma once

#include <string>

namespace engine {

// One ad placement of the game, as a load asks for it.
struct AdSlot {
    enum class Orientation { Vertical, Horizontal };

    std::string codeId; // the network's id of the placement
    Orientation orientation = Orientation::Vertical;
    // Of the mediation layer.
    bool muted = false;
    std::string rewardName;
    int rewardAmount = 0;
};

} // namespace engine
