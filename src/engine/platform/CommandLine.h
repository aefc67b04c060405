#pragma once

#include "engine/platform/AppOptions.h"

#include <string>
#include <vector>

namespace engine {

// The game's command line. Options take their value as the next argument or after "=":
//   --headless  --assets DIR  --data-dir DIR  --log FILE  --script FILE  --frames N
//   --seconds S  --seed N  --ads ok|init-fail|load-fail|invalid-reward|skip  --font FILE
//   --window WxH  --help
// A later option overrides an earlier one of the same name.
class CommandLine {
public:
    // Reads the arguments after the program's name into `out`. On an unknown option, a missing
    // or bad value, or a headless run with nothing to stop it, returns false and sets `error`
    // to a message naming the option and the value.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    // The text of --help.
    static std::string Usage(const std::string& program, const std::string& appName);
    static const char* AdsModeName(AdsMode mode);
};

} // namespace engine
