#pragma once

// The graphics quality of the player record; saved as its integer value. No rule reads it.
enum class GameQualityType : int {
    hight = 0,
    low = 1,
};
