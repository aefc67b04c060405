#pragma once

#include "core/ads/RewardMiss.h"

#include <functional>
#include <string>

// The dialog that offers a locked buff for a rewarded video. A buff slot finds it on the
// nearest object above it that carries a component implementing it (the game screen).
class BuyBuffDialog {
public:
    // Opens the dialog for the buff of `name`, `iconPath` and `description`; `onBuy` runs when
    // the player accepts.
    virtual void ShowBuyBuffPanel(const std::string& name, const std::string& iconPath, const std::string& description,
                                  std::function<void()> onBuy) = 0;
    virtual void CloseBuyBuffPanel() = 0;
    // Tells the player, on the open dialog, why the video brought no buff.
    virtual void ShowBuyBuffMiss(RewardMiss miss) = 0;

protected:
    ~BuyBuffDialog() = default;
};
