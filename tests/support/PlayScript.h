#pragma once

#include <string>

// Pieces of the scripts that whole-game tests play (see the game's --script), as a player does
// them on a new player's first start.
namespace PlayScript {

// The game screen's objects are named from here.
inline const std::string kGamePanel = "GameRoot/UICamera/Canvas/GamePanel(Clone)/";

// From the boot to the first card of a run: the intro and the start button of the start
// screen, then the stage title of the game screen tapped away.
inline std::string StartOfRun() {
    return "wait 1.5\n"
           "click GameRoot/UICamera/Canvas/MainPanel(Clone)/StartPanel\n"
           "wait 0.3\n"
           "click GameRoot/UICamera/Canvas/MainPanel(Clone)/MiFrame/BG/GameStartButton\n"
           "wait 1.5\n"
           "click " +
           kGamePanel + "LevelTip/Frame\nwait 0.5\n";
}

// The first buff slot opened and its buy dialog declined: after the second counted answer the
// buy-buff guide holds the cards until a slot is opened.
inline std::string DeclineFirstBuff() {
    return "click " + kGamePanel + "Panel/DonwFrame/Buff/Slot1/BuffSell\nwait 0.3\n" + "click " + kGamePanel +
           "BuyBuffPanel/Farme/ButtonList/FButton\nwait 0.3\n";
}

} // namespace PlayScript
