/*
 * Checks how script text becomes a list of actions and how faulty lines become messages. Parse
 * takes the whole text and a file name used in the messages, and returns actions and errors side
 * by side, so one bad line does not cost the good ones. Tests read the fields that suit each
 * action's kind, such as `seconds` for a wait or `text` for a path. No scene or frame stepping is
 * involved.
 */
#include "engine/platform/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using Kind = ScriptAction::Kind;

namespace {

// Parses a line that must be valid and give exactly one action. On failure it returns a default
// action instead of indexing an empty vector, so the test goes on and reports its other checks
// too.
ScriptAction ParseOne(const std::string& line) {
    ScriptParser::Result r = ScriptParser::Parse(line, "play.txt");
    EXPECT_TRUE(r.errors.empty()) << line << ": " << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(r.actions.size(), 1u) << line;
    return r.actions.empty() ? ScriptAction{} : r.actions[0];
}

TEST(ScriptParserTest, EveryActionIsRead) {
    ScriptAction a = ParseOne("wait 0.5");
    EXPECT_EQ(a.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(a.seconds, 0.5);

    a = ParseOne("frames 10");
    EXPECT_EQ(a.kind, Kind::Frames);
    EXPECT_EQ(a.frames, 10);

    a = ParseOne("click GameRoot/UICamera/Canvas/MainPanel(Clone)/MiFrame/BG/GameStartButton");
    EXPECT_EQ(a.kind, Kind::Click);
    EXPECT_EQ(a.text, "GameRoot/UICamera/Canvas/MainPanel(Clone)/MiFrame/BG/GameStartButton");

    a = ParseOne("click Canvas/Start Button");
    EXPECT_EQ(a.text, "Canvas/Start Button") << "object names may hold spaces";

    // The line splits at ' = ' into path and text. The space after the comma belongs to the text
    // and stays, while the one at the end is dropped.
    a = ParseOne("expect Canvas/Buy Panel/Text = 影像尚未备好， 请稍候再试。 ");
    EXPECT_EQ(a.kind, Kind::Expect);
    EXPECT_EQ(a.text, "Canvas/Buy Panel/Text");
    EXPECT_TRUE(a.withText);
    EXPECT_EQ(a.shows, "影像尚未备好， 请稍候再试。") << "the text is everything after ' = ', trimmed";
    a = ParseOne("expect Canvas/Tip");
    EXPECT_EQ(std::make_tuple(a.text, a.absent, a.withText), std::make_tuple(std::string("Canvas/Tip"), false, false));
    // The word "no" sets `absent` and does not become part of the path.
    a = ParseOne("expect no Canvas/Tip");
    EXPECT_EQ(std::make_tuple(a.text, a.absent, a.withText), std::make_tuple(std::string("Canvas/Tip"), true, false));

    a = ParseOne("swipe right");
    EXPECT_EQ(a.kind, Kind::Swipe);
    EXPECT_TRUE(a.right);
    EXPECT_FALSE(ParseOne("swipe left").right);

    a = ParseOne("drag 540 960 900 960.5 0.3");
    EXPECT_EQ(a.kind, Kind::Drag);
    EXPECT_EQ(a.from, Vector2(540, 960));
    // 960.5 has an exact float value, so comparing the vectors for equality is sound.
    EXPECT_EQ(a.to, Vector2(900, 960.5f));
    EXPECT_DOUBLE_EQ(a.seconds, 0.3);

    a = ParseOne("permission never");
    EXPECT_EQ(a.kind, Kind::Permission);
    EXPECT_EQ(a.text, "never");

    a = ParseOne("screenshot out/main.png");
    EXPECT_EQ(a.kind, Kind::Screenshot);
    EXPECT_EQ(a.text, "out/main.png");

    EXPECT_EQ(ParseOne("quit").kind, Kind::Quit);
}

TEST(ScriptParserTest, PointerStepsMayShareALine) {
    ScriptParser::Result r = ScriptParser::Parse("press 540 960 / move 600 960 / release 600 -10\n", "play.txt");
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    ASSERT_EQ(r.actions.size(), 3u);
    EXPECT_EQ(r.actions[0].kind, Kind::Press);
    EXPECT_EQ(r.actions[1].kind, Kind::Move);
    EXPECT_EQ(r.actions[2].kind, Kind::Release);
    // A step with a single point keeps it in `from`, and a negative coordinate is accepted.
    EXPECT_EQ(r.actions[2].from, Vector2(600, -10));
    // All three steps come from one line of text, so they carry the same line number.
    for (const auto& a : r.actions) EXPECT_EQ(a.line, 1);
}

TEST(ScriptParserTest, CommentsBlankLinesAndLineEndsAreSkippedAndLinesCounted) {
    const std::string script =
        "\xEF\xBB\xBF# a player's first run\r\n"
        "\n"
        "   \t\n"
        "wait 1   # seconds of game time\r\n"
        "click Canvas/Button#2\n"
        "screenshot out/a.png # the start screen\n"
        "quit";
    ScriptParser::Result r = ScriptParser::Parse(script, "play.txt");
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    ASSERT_EQ(r.actions.size(), 4u);
    EXPECT_EQ(r.actions[0].line, 4);
    EXPECT_EQ(r.actions[1].text, "Canvas/Button#2") << "a # inside a word is not a comment";
    EXPECT_EQ(r.actions[1].line, 5);
    // Here the # follows a space and so starts a comment; the space before it is not kept in the
    // path.
    EXPECT_EQ(r.actions[2].text, "out/a.png");
    EXPECT_EQ(r.actions[3].line, 7);
}

TEST(ScriptParserTest, BadLinesAreErrorsNamingFileAndLine) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Action names are case-sensitive, so "Wait" is unknown. Numbers must be finite in form as
    // well as in range: "nan" is refused like "-1". Where steps share a line, the message quotes
    // only the faulty step, such as 'release', and not the whole line.
    const Case cases[] = {
        {"jump 3", "play.txt:2: unknown action 'jump'"},
        {"Wait 1", "play.txt:2: unknown action 'Wait'"},
        {"wait", "play.txt:2: 'wait': expected wait SECONDS (a number, 0 or more)"},
        {"wait -1", "play.txt:2: 'wait -1': expected wait SECONDS (a number, 0 or more)"},
        {"wait soon", "play.txt:2: 'wait soon': expected wait SECONDS (a number, 0 or more)"},
        {"wait 1 2", "play.txt:2: 'wait 1 2': expected wait SECONDS (a number, 0 or more)"},
        {"wait nan", "play.txt:2: 'wait nan': expected wait SECONDS (a number, 0 or more)"},
        {"frames 2.5", "play.txt:2: 'frames 2.5': expected frames N (a whole number, 0 or more)"},
        {"click", "play.txt:2: 'click': expected click PATH (an object path from its root object)"},
        {"waitfor", "play.txt:2: 'waitfor': expected waitfor PATH (an object path from its root object)"},
        {"expect", "play.txt:2: 'expect': expected expect PATH, expect PATH = TEXT or expect no PATH"},
        {"expect  = 好", "play.txt:2: 'expect  = 好': expected expect PATH, expect PATH = TEXT or expect no PATH"},
        {"swipe up", "play.txt:2: 'swipe up': expected swipe right or swipe left"},
        {"drag 1 2 3 4", "play.txt:2: 'drag 1 2 3 4': expected drag X1 Y1 X2 Y2 SECONDS (numbers; SECONDS 0 or more)"},
        {"drag 1 2 3 4 -1",
         "play.txt:2: 'drag 1 2 3 4 -1': expected drag X1 Y1 X2 Y2 SECONDS (numbers; SECONDS 0 or more)"},
        {"press 10", "play.txt:2: 'press 10': expected press X Y (numbers)"},
        {"press 10 20 / release", "play.txt:2: 'release': expected release X Y (numbers)"},
        {"press 10 20 / wait 1", "play.txt:2: 'wait 1': only press, move and release may share a line"},
        {"press 10 20 /", "play.txt:2: empty step between '/' separators"},
        {"permission yes",
         "play.txt:2: 'permission yes': expected permission grant, permission deny or permission never"},
        {"screenshot", "play.txt:2: 'screenshot': expected screenshot PATH (a PNG file)"},
        {"quit now", "play.txt:2: 'quit now': expected quit alone"},
    };
    for (const Case& c : cases) {
        ScriptParser::Result r = ScriptParser::Parse("wait 1\n" + c.line + "\nframes 3\n", "play.txt");
        ASSERT_EQ(r.errors.size(), 1u) << c.line;
        EXPECT_EQ(r.errors[0], c.error);
        // The good lines around a bad one are kept, and a bad line adds no action at all.
        ASSERT_EQ(r.actions.size(), 2u) << c.line;
        EXPECT_EQ(r.actions[1].line, 3);
    }
}

} // namespace
