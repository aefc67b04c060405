/*
 * Checks CommandLine::Parse with tables of argument lists, which hold the arguments without a
 * program name. Parse answers with a bool and fills the options or the error text passed to it.
 * Accepted lists are judged by a predicate over the resulting options, refused ones by the exact
 * message and by the options staying as they were. The usage text is searched for each option's
 * name.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Args = std::vector<std::string>;

// Returns a value, so it uses EXPECT_TRUE: the fatal ASSERT macros of GoogleTest work only in
// functions returning void. After a failed parse the caller therefore goes on with whatever the
// options hold, and the failure shows the arguments and the error.
AppOptions ParseOk(const Args& args) {
    AppOptions o;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse(args, o, error)) << ::testing::PrintToString(args) << ": " << error;
    return o;
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
    AppOptions o = ParseOk({});
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.assetsDir.empty());
    // frames, seconds and seed are optional values, so "not given" differs from any number. That
    // matters for the seed, where 0 is a valid choice.
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.ads, AdsMode::Ok);
    // A width of 0 means that no size was asked for; --window itself accepts nothing below 1x1.
    EXPECT_EQ(o.windowWidth, 0);
}

TEST(CommandLineTest, GoodOptionsAreRead) {
    struct Case {
        Args args;
        // Looks only at the options its row is about, so a new option with a default leaves the
        // existing rows valid.
        std::function<bool(const AppOptions&)> holds;
        const char* what;
    };
    // Every row with --headless also gives a stop (frames, seconds or a script) or asks for help,
    // because --headless alone is refused. The largest seed is 2^64 - 1, the top of an unsigned
    // 64-bit number. A value option takes the next argument whatever it looks like, hence the log
    // file that begins with two dashes.
    const Case cases[] = {
        {{"--headless", "--frames", "10"},
         [](const AppOptions& o) { return o.headless && o.frames == 10L && !o.sound; },
         "headless frames"},
        {{"--headless", "--sound", "--frames", "10"},
         [](const AppOptions& o) { return o.headless && o.sound; },
         "headless with sound"},
        {{"--headless", "--seconds", "2.5"}, [](const AppOptions& o) { return o.seconds == 2.5; }, "seconds"},
        {{"--headless", "--script", "s.txt"},
         [](const AppOptions& o) { return o.scriptFile == "s.txt"; },
         "a script stops a headless run"},
        {{"--frames=7"}, [](const AppOptions& o) { return o.frames == 7L; }, "value after ="},
        {{"--assets", "/opt/q", "--data-dir", "d", "--log", "l.txt", "--font", "f.ttf"},
         [](const AppOptions& o) {
             return o.assetsDir == "/opt/q" && o.dataDir == "d" && o.logFile == "l.txt" && o.fontFile == "f.ttf";
         },
         "paths"},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.seed == 0u; }, "seed 0"},
        {{"--seed", "18446744073709551615"},
         [](const AppOptions& o) { return o.seed == 18446744073709551615u; },
         "largest seed"},
        {{"--window", "540x960"},
         [](const AppOptions& o) { return o.windowWidth == 540 && o.windowHeight == 960; },
         "window"},
        {{"--ads", "ok"}, [](const AppOptions& o) { return o.ads == AdsMode::Ok; }, "ads ok"},
        {{"--ads", "init-fail"}, [](const AppOptions& o) { return o.ads == AdsMode::InitFail; }, "ads init-fail"},
        {{"--ads", "load-fail"}, [](const AppOptions& o) { return o.ads == AdsMode::LoadFail; }, "ads load-fail"},
        {{"--ads", "invalid-reward"},
         [](const AppOptions& o) { return o.ads == AdsMode::InvalidReward; },
         "ads invalid-reward"},
        {{"--ads", "skip"}, [](const AppOptions& o) { return o.ads == AdsMode::Skip; }, "ads skip"},
        {{"--frames", "5", "--frames", "9"}, [](const AppOptions& o) { return o.frames == 9L; }, "the later one wins"},
        {{"--help"}, [](const AppOptions& o) { return o.help; }, "help"},
        {{"--headless", "--help"}, [](const AppOptions& o) { return o.help; }, "help needs no stop"},
        {{"--log", "--weird-name.txt"},
         [](const AppOptions& o) { return o.logFile == "--weird-name.txt"; },
         "a value may begin with --"},
    };
    for (const Case& c : cases) {
        // Each row starts from fresh options, so no value carries over from the row before.
        AppOptions o = ParseOk(c.args);
        EXPECT_TRUE(c.holds(o)) << c.what;
    }
}

TEST(CommandLineTest, BadOptionsAreNamedInTheMessage) {
    struct Case {
        Args args;
        // Compared as a whole, so any change to a message's wording has to be made here too.
        std::string message;
    };
    // Many rows sit just outside an accepted range. "10x" shows that the whole text must be a
    // number and not just its beginning, and "nan" and "inf" are refused although common number
    // parsers read them. The seed 18446744073709551616 is 2^64, one too many, and must be refused
    // instead of wrapping round to 0.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen' (see --help)"},
        {{"-h"}, "unexpected argument '-h' (options begin with --; see --help)"},
        {{"level1"}, "unexpected argument 'level1' (options begin with --; see --help)"},
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--assets="}, "--assets needs a value: --assets DIR (got an empty one)"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a whole number of frames of at least 1"},
        {{"--frames", "0"}, "--frames: '0' is not a whole number of frames of at least 1"},
        {{"--frames", "-3"}, "--frames: '-3' is not a whole number of frames of at least 1"},
        {{"--frames", "10x"}, "--frames: '10x' is not a whole number of frames of at least 1"},
        {{"--seconds", "0"}, "--seconds: '0' is not a number of seconds greater than 0"},
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a number of seconds greater than 0"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a number of seconds greater than 0"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"},
         "--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
        {{"--ads", "fail"}, "--ads: 'fail' is not one of ok, init-fail, load-fail, invalid-reward, skip"},
        {{"--window", "540"},
         "--window: '540' is not a size WIDTHxHEIGHT from 1x1 to 16384x16384 (for example 540x960)"},
        {{"--window", "0x960"},
         "--window: '0x960' is not a size WIDTHxHEIGHT from 1x1 to 16384x16384 (for example 540x960)"},
        {{"--window", "540x960x2"},
         "--window: '540x960x2' is not a size WIDTHxHEIGHT from 1x1 to 16384x16384 (for example 540x960)"},
        {{"--headless=yes"}, "--headless takes no value (got 'yes')"},
        {{"--sound=on"}, "--sound takes no value (got 'on')"},
        {{"--headless"}, "--headless needs --frames, --seconds or --script to know when to stop"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        // A value that differs from the default, so that Parse resetting or replacing the options
        // before it finds the mistake would show.
        o.logFile = "untouched";
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << ::testing::PrintToString(c.args);
        EXPECT_EQ(error, c.message) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.logFile, "untouched") << "a refused command line leaves the options as they were";
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    std::string usage = CommandLine::Usage("quellmark", "Quellmark");
    // Searches for the bare names, so layout and wording of the usage text stay free. The list is
    // kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"--headless", "--assets", "--data-dir", "--log", "--script", "--frames", "--seconds",
                               "--seed", "--ads", "--font", "--window", "--sound", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
