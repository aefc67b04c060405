#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Task.h"

#include <exception>
#include <functional>
#include <string>

// The component on the scene's root object "GameRoot": the entry point of the game. It keeps
// itself single, starts the boot, and hosts the stage-title routine that a run starts by name.
class GameRoot : public engine::Component {
public:
    // The live root; set once by the first root, never cleared.
    static inline engine::Ref<GameRoot> Instance;

    GameRoot();

    // The creation of the root: a second root destroys its own object; the first one keeps
    // itself across scene loads and starts the boot.
    void Awake() override;

    // Starts the boot routine; returns as soon as the routine first has to wait.
    void InitGame();

    // Waits until the game screen's achievement tip and buff tip are both closed, then
    // triggers "OpenLevelTip" with `str` (the address of a stage-title picture).
    engine::Routine ShowLevelTipWhenIdle(std::string str);

private:
    engine::Task Boot();
    // Turns the loading screen into the message that the game could not start, and why.
    static void ShowBootFailure(const std::exception_ptr& error, bool readingSave);
    static const std::function<bool()>& TipsClosed();
};
