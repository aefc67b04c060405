#pragma once

// Lets a script's "swipe right" / "swipe left" play the top card the way a player would: the
// drag starts at the card's centre and ends well past the marker point of that side.
class SwipeScript {
public:
    static void Install();
};
