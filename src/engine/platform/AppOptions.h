#pragma once

#include "engine/platform/AdsMode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// What the command line asks of a run (see CommandLine for the options).
struct AppOptions {
    bool headless = false; // --headless: no window, offscreen drawing, silent sound
    bool sound = false; // --sound: a headless run plays its sound, at real time
    std::string assetsDir; // --assets: the folder holding Assets/ (empty: look for it)
    std::string dataDir; // --data-dir: the persistent-data folder (empty: the user's)
    std::string logFile; // --log: the debug log (empty: standard error)
    std::string scriptFile; // --script: actions played like a player
    std::optional<long> frames; // --frames: stop after this many frames
    std::optional<double> seconds; // --seconds: stop after this much game time
    std::optional<uint64_t> seed; // --seed: the random source's seed
    AdsMode ads = AdsMode::Ok; // --ads
    std::string fontFile; // --font: the text font (empty: found through fontconfig)
    int windowWidth = 0; // --window WxH (0: the renderer's default size)
    int windowHeight = 0;
    bool help = false; // --help

    // Who is running: the game names itself (the window's title, the data folder's name) and its
    // program (the prefix of messages); the engine has no name of its own.
    std::string appName;
    std::string programName;
    // Called once the data folder is known, just before the window is made (which takes a
    // while): the game starts there the work that it can do on other threads in the meantime.
    std::function<void()> whileWindowOpens;
};

} // namespace engine
