#pragma once

#include "tables/CardType.h"

#include <array>
#include <string>

// What a card shows and offers, read from the row of its kind's table: the picture, the text,
// and for event cards the two answers with their value changes in the order landTax, health,
// subject, people. Ending cards have no answers (empty texts, no changes).
struct CardFace {
    std::string imagePath;
    std::string eventText;
    std::string rightText;
    std::string leftText;
    std::array<int, 4> right{};
    std::array<int, 4> left{};

    // Throws std::out_of_range when the kind's table has no row `id` (or the kind has no table).
    static CardFace Of(CardType kind, int id);
};
