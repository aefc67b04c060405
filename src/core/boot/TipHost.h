#pragma once

// The screen that shows the game's floating tips (the achievement tip, the buff tip). The boot
// layer waits on it before a stage title rises, without knowing the screen itself.
class TipHost {
public:
    // True while one of the screen's tips is open.
    virtual bool AnyTipOpen() const = 0;

protected:
    ~TipHost() = default;
};
