/*
 * Turns the command line into an AppOptions, or into an error message that names what was wrong.
 * Parse walks the arguments once, from left to right: it splits each into a name and a value,
 * checks the name against a table, and hands the value to a small strict parser where it is a
 * number, a size or a mode. Results gather in a local AppOptions that replaces the caller's only
 * when everything has passed, so a failed parse leaves the caller's options alone. The file keeps
 * no state that changes between calls.
 */
#include "engine/platform/CommandLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Read in both directions: Parse finds the mode by name, AdsModeName the name by mode. The --ads
// error message and the help text spell these names out again, so a new mode has to be added there
// too.
constexpr std::array<std::pair<const char*, AdsMode>, 5> kAdsModes{{
    {"ok", AdsMode::Ok},
    {"init-fail", AdsMode::InitFail},
    {"load-fail", AdsMode::LoadFail},
    {"invalid-reward", AdsMode::InvalidReward},
    {"skip", AdsMode::Skip},
}};

// Accepts a number only when it takes up the whole text: "12" passes, while "12abc", " 12" and a
// value too large for T fail. A sign is refused for signed types too. After a failure `out` may
// still have changed ("12abc" leaves 12 in it), so callers must go by the result.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan" as numbers; isfinite turns them away, since a run
    // length has to be a real limit.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ParseWindow(const std::string& text, int& w, int& h) {
    // Splits at the first small x: "540x960" gives "540" and "960". In "540x960x2" the second half
    // is "960x2", which ParseInteger refuses, as it does an empty half.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    std::string ws = text.substr(0, x), hs = text.substr(x + 1);
    if (!ParseInteger(ws, w) || !ParseInteger(hs, h)) return false;
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

} // namespace

const char* CommandLine::AdsModeName(AdsMode mode) {
    for (const auto& [name, m] : kAdsModes) {
        if (m == mode) return name;
    }
    // Reached only for a mode that has no entry in the table.
    return "ok";
}

bool CommandLine::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, out, error);
}

bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    // Starts from the defaults, not from what `out` holds: on success every field of `out` is
    // replaced, so a caller sets fields of its own after parsing.
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            error = "unexpected argument '" + arg + "' (options begin with --; see --help)";
            return false;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        // Only the first "=" divides, so a value may contain more of them: "--log=a=b" names the
        // file "a=b".
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }

        if (name == "--headless" || name == "--sound" || name == "--help") {
            // Tests the flag rather than the value, so that "--headless=" is refused as well.
            if (inlineValue) {
                error = name + " takes no value (got '" + value + "')";
                return false;
            }
            (name == "--headless" ? o.headless : name == "--sound" ? o.sound : o.help) = true;
            continue;
        }

        static const std::array<std::pair<const char*, const char*>, 11> kValued{{
            {"--assets", "DIR"},
            {"--data-dir", "DIR"},
            {"--log", "FILE"},
            {"--script", "FILE"},
            {"--frames", "N"},
            {"--seconds", "S"},
            {"--seed", "N"},
            {"--ads", "MODE"},
            {"--font", "FILE"},
            {"--window", "WxH"},
            {"", ""},
        }};
        // Stays null for an unknown name; otherwise it holds the placeholder that the messages
        // about a missing value show. An option added to the table also needs a branch in the
        // chain below, or its value is accepted and dropped.
        const char* meta = nullptr;
        for (const auto& [n, m] : kValued) {
            if (*n && name == n) meta = m;
        }
        if (!meta) {
            error = "unknown option '" + name + "' (see --help)";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value: " + name + " " + meta;
                return false;
            }
            // Takes the next argument as it stands, even one that begins with "--", and steps past
            // it so that the loop does not read it as an option.
            value = args[++i];
        }
        // Application reads an empty path as an option not given, so "--log=" is an error here
        // rather than silently ignored.
        if (value.empty()) {
            error = name + " needs a value: " + name + " " + meta + " (got an empty one)";
            return false;
        }

        if (name == "--assets") {
            o.assetsDir = value;
        } else if (name == "--data-dir") {
            o.dataDir = value;
        } else if (name == "--log") {
            o.logFile = value;
        } else if (name == "--script") {
            o.scriptFile = value;
        } else if (name == "--font") {
            o.fontFile = value;
        } else if (name == "--frames") {
            long n = 0;
            if (!ParseInteger(value, n) || n < 1) {
                error = "--frames: '" + value + "' is not a whole number of frames of at least 1";
                return false;
            }
            o.frames = n;
        } else if (name == "--seconds") {
            double s = 0.0;
            if (!ParseSeconds(value, s) || s <= 0.0) {
                error = "--seconds: '" + value + "' is not a number of seconds greater than 0";
                return false;
            }
            o.seconds = s;
        } else if (name == "--seed") {
            uint64_t seed = 0;
            // 0 is a valid seed: the field is optional, so a seed of 0 still differs from none.
            if (!ParseInteger(value, seed)) {
                error = "--seed: '" + value + "' is not a whole number from 0 to 18446744073709551615";
                return false;
            }
            o.seed = seed;
        } else if (name == "--ads") {
            bool found = false;
            for (const auto& [n, m] : kAdsModes) {
                if (value == n) {
                    o.ads = m;
                    found = true;
                }
            }
            if (!found) {
                error = "--ads: '" + value + "' is not one of ok, init-fail, load-fail, invalid-reward, skip";
                return false;
            }
        } else if (name == "--window") {
            if (!ParseWindow(value, o.windowWidth, o.windowHeight)) {
                error = "--window: '" + value +
                        "' is not a size WIDTHxHEIGHT from 1x1 to 16384x16384 (for example 540x960)";
                return false;
            }
        }
    }
    // Checked after the loop because the options may come in any order. --help is exempt, so it
    // works beside a bare --headless.
    if (o.headless && !o.help && !o.frames && !o.seconds && o.scriptFile.empty()) {
        error = "--headless needs --frames, --seconds or --script to know when to stop";
        return false;
    }
    out = std::move(o);
    return true;
}

std::string CommandLine::Usage(const std::string& program, const std::string& appName) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "  --headless          no window: draw offscreen and play no sound\n"
           "  --sound             with --headless: play the sound all the same, through the\n"
           "                      device SDL_AUDIODRIVER names, and run at real time so that\n"
           "                      the sound keeps pace with the game\n"
           "  --assets DIR        the folder that holds Assets/ (default: the working folder,\n"
           "                      else the one beside the program)\n"
           "  --data-dir DIR      where the progress is saved (default: $XDG_DATA_HOME/" +
           appName +
           ",\n"
           "                      else ~/.local/share/" +
           appName +
           ")\n"
           "  --log FILE          write the debug log to FILE (default: standard error)\n"
           "  --script FILE       play the actions of FILE like a player\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --seed N            seed the random source with N\n"
           "  --ads MODE          the stand-in ad network: ok, init-fail, load-fail,\n"
           "                      invalid-reward or skip (default: ok)\n"
           "  --font FILE         draw text with this font file\n"
           "  --window WxH        the window's size in pixels (for example 540x960)\n"
           "  --help              show this text\n"
           "\n"
           "A headless run stops after --frames or --seconds, else when its script ends.\n";
}

} // namespace engine
