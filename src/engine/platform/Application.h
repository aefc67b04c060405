#pragma once

#include "engine/platform/AppOptions.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class Object;
class Renderer;
class SystemClock;
class ScriptRunner;

// Runs the game as the command line asks: sets the assets root, opens the log, seeds the random
// source, opens the renderer (a window, or an offscreen surface with --headless) and the sound
// (silent with --headless or without a device), reads the scene, and runs the frame loop.
//
// The loop, with a window: SDL's mouse and touch events become the event system's pointer
// events (window pixels, y up; the mouse is pointer 0, each finger its own id from 1 up), and
// closing the window ends the run; each frame lasts as long as it took (SystemClock). A window
// frame in which nothing on screen changes is not drawn; after a second of those, the loop
// waits for input or for the next timed change (a timed call, a routine's wait, a probe of
// Scene::SecondsUntilNeeded), and game time moves on by the time waited. While loads are in
// flight frames follow each other without pause, drawn at most 60 times a second. Headless,
// every frame is 1/60 s of game time (FixedClock). The run ends after --frames frames or
// --seconds of game time, at the script's "quit", when a headless script has ended with neither
// of those given, or at RequestQuit.
//
// Exit codes: 0; 1 when the scene cannot be read or a script action failed (the log holds the
// "ERROR ..." lines); 2 when a file or folder the options name cannot be used, or no window
// opens (the reason goes to standard error); 3 when the game's start-up was begun
// (BeginStartup) and had not completed (CompleteStartup) when the run ended: the game never
// became playable, whether its start failed or the run was ended before.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the scene file at `sceneAddress` (under the assets root) until the run ends; returns
    // the exit code. Components must be registered before.
    int Run(const std::string& sceneAddress);

    // The options of the application that runs (the defaults when none does): the ad network's
    // mode is read from here.
    static const AppOptions& options();
    // Ends the frame loop after the frame in progress.
    static void RequestQuit();
    // The game's start-up is under way / has reached a playable screen; see the exit codes.
    static void BeginStartup();
    static void CompleteStartup();
    static constexpr int kStartupIncomplete = 3;
    // The pictures a template (a scene or a screen) shows at once start decoding on worker
    // threads now, so that showing it later finds them decoded; the loads that keep them are
    // let go by ReleaseTemplatePicturesAhead (once the template holds them itself) or at the
    // end of the run. Only warms: nothing is shown or changed.
    static void DecodeTemplatePicturesAhead(const std::string& templateAddress);
    // Lets go the loads kept for one template; without an address, all of them.
    static void ReleaseTemplatePicturesAhead(const std::string& templateAddress = {});

    // The folder that holds Assets/: the working folder when it has one, else the executable's
    // folder or its parent (so that build/quellmark finds the repository's Assets/); the working
    // folder when none has it.
    static std::filesystem::path FindAssetsRoot(const std::filesystem::path& workingFolder,
                                                const std::filesystem::path& executable);
    // This program's file (from /proc/self/exe); empty when unknown.
    static std::filesystem::path ExecutablePath();

private:
    int Setup(const std::string& sceneAddress);
    // The pictures the scene shows at once start decoding on worker threads (see Setup); the
    // loads that kept them are let go once the scene holds them itself.
    void RunLoop();
    // With a window and nothing changed on screen for a while: waits for an event (handled
    // here) or the next timed change.
    void WaitWhileIdle(SystemClock& clock, double quietSeconds);
    // A headless run with sound: waits until the sound device has taken this many seconds.
    static void WaitForSound(double deviceSeconds);
    void Shutdown();
    void PumpEvents();
    void HandleEvent(const SDL_Event& e);
    // Converts a point of the window's own coordinates (y down) to window pixels, y up.
    bool ToWindowPixels(unsigned windowId, float x, float y, float& outX, float& outY) const;
    int FingerPointer(long long fingerId, bool create);

    AppOptions options_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ScriptRunner> script_;
    std::map<long long, int> fingers_;
    bool sdlEvents_ = false;
};

} // namespace engine
