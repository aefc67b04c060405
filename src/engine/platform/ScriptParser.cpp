/*
 * Turns the text of a script into a list of actions plus a list of error messages. Parse walks the
 * lines, strips comments and blanks, splits pointer lines into steps and hands each step to
 * ParseAction, which checks the verb's arguments and fills one ScriptAction. The helpers return
 * views into the caller's text, and whatever an action keeps is copied into it, so the result does
 * not depend on that text afterwards. A faulty line adds one error and no actions, and parsing
 * goes on with the next line.
 */
#include "engine/platform/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace engine {

namespace {

// Removes spaces and tabs only; a carriage return is left for Parse to handle. Blank input gives
// an empty view.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The line without its comment: "#" at the start or after blank space.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // A "#" inside a word is kept, so "click Root/Item#2 # note" loses only " # note" once the
        // result is trimmed.
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

// Splits at runs of spaces and tabs, so no word is ever empty. The views point into s.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Reads a whole word as a decimal number, with a minus sign allowed; callers that need 0 or more
// check that themselves.
std::optional<double> Number(std::string_view w) {
    if (w.empty() || w[0] == '+') return std::nullopt;
    double v = 0.0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The end check refuses trailing characters as in "1.5s". The finite check is needed because
    // from_chars accepts "inf" and "nan".
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads a whole number of 0 or more. "3.5" fails because parsing stops at the point, and a value
// too large for long fails through ec.
std::optional<long> Count(std::string_view w) {
    if (w.empty() || w[0] == '+' || w[0] == '-') return std::nullopt;
    long v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
    return v;
}

// Parses one action (one " / " part of a line); returns an error message or nothing.
std::optional<std::string> ParseAction(std::string_view part, ScriptAction& a) {
    std::vector<std::string_view> w = Words(part);
    // Needs at least one word; Parse skips empty lines and rejects empty steps before calling.
    std::string verb(w[0]);
    auto argsError = [&](const char* form) { return "'" + std::string(part) + "': expected " + form; };
    // The rest of the line after the verb, spaces inside kept (object names may hold them).
    std::string rest(Trim(part.substr(part.find(w[0]) + w[0].size())));

    if (verb == "wait") {
        a.kind = ScriptAction::Kind::Wait;
        // A wrong word count becomes nullopt, so it gives the same message as a bad number.
        std::optional<double> s = w.size() == 2 ? Number(w[1]) : std::nullopt;
        if (!s || *s < 0.0) return argsError("wait SECONDS (a number, 0 or more)");
        a.seconds = *s;
    } else if (verb == "frames") {
        a.kind = ScriptAction::Kind::Frames;
        std::optional<long> n = w.size() == 2 ? Count(w[1]) : std::nullopt;
        if (!n) return argsError("frames N (a whole number, 0 or more)");
        a.frames = *n;
    } else if (verb == "waitfor") {
        a.kind = ScriptAction::Kind::WaitFor;
        if (rest.empty()) return argsError("waitfor PATH (an object path from its root object)");
        a.text = rest;
    } else if (verb == "expect") {
        a.kind = ScriptAction::Kind::Expect;
        std::string what = rest;
        // More than two words are required, so "expect no" alone looks for an object named "no".
        if (w.size() > 2 && w[1] == "no") {
            a.absent = true;
            what = std::string(Trim(std::string_view(what).substr(2)));
        }
        // The path ends at the first " = " (the path itself may be empty before it).
        const std::string padded = " " + what;
        // The added space lets a missing path be noticed: "expect = Hi" is padded to " = Hi",
        // matches at 0 and leaves an empty path, which is an error below. For "expect Root/Label =
        // Hello" the match is at 11, giving the path "Root/Label" and the text "Hello". After "no"
        // the sign is not searched for and stays part of the path.
        if (size_t eq = padded.find(" = "); !a.absent && eq != std::string::npos) {
            a.withText = true;
            a.shows = std::string(Trim(std::string_view(padded).substr(eq + 3)));
            what = std::string(Trim(std::string_view(padded).substr(0, eq)));
        }
        if (what.empty()) return argsError("expect PATH, expect PATH = TEXT or expect no PATH");
        a.text = what;
    } else if (verb == "click") {
        a.kind = ScriptAction::Kind::Click;
        if (rest.empty()) return argsError("click PATH (an object path from its root object)");
        a.text = rest;
    } else if (verb == "swipe") {
        a.kind = ScriptAction::Kind::Swipe;
        if (w.size() != 2 || (w[1] != "right" && w[1] != "left")) return argsError("swipe right or swipe left");
        a.right = w[1] == "right";
    } else if (verb == "drag") {
        a.kind = ScriptAction::Kind::Drag;
        std::optional<double> v[5];
        bool ok = w.size() == 6;
        // Stops at the first bad number, and parses nothing when the word count is wrong, so w is
        // not read past its end. "drag 10 20 30 40 0.5" goes from (10, 20) to (30, 40) in half a
        // second.
        for (size_t i = 0; ok && i < 5; ++i) ok = (v[i] = Number(w[i + 1])).has_value();
        if (!ok || *v[4] < 0.0) return argsError("drag X1 Y1 X2 Y2 SECONDS (numbers; SECONDS 0 or more)");
        a.from = {float(*v[0]), float(*v[1])};
        a.to = {float(*v[2]), float(*v[3])};
        a.seconds = *v[4];
    } else if (verb == "press" || verb == "move" || verb == "release") {
        a.kind = verb == "press"  ? ScriptAction::Kind::Press
                 : verb == "move" ? ScriptAction::Kind::Move
                                  : ScriptAction::Kind::Release;
        std::optional<double> x = w.size() == 3 ? Number(w[1]) : std::nullopt;
        std::optional<double> y = w.size() == 3 ? Number(w[2]) : std::nullopt;
        // The temporary string lives until argsError has returned, and argsError copies it into
        // the message.
        if (!x || !y) return argsError((verb + " X Y (numbers)").c_str());
        a.from = {float(*x), float(*y)};
    } else if (verb == "permission") {
        a.kind = ScriptAction::Kind::Permission;
        if (w.size() != 2 || (w[1] != "grant" && w[1] != "deny" && w[1] != "never")) {
            return argsError("permission grant, permission deny or permission never");
        }
        a.text = w[1];
    } else if (verb == "screenshot") {
        a.kind = ScriptAction::Kind::Screenshot;
        if (rest.empty()) return argsError("screenshot PATH (a PNG file)");
        a.text = rest;
    } else if (verb == "quit") {
        a.kind = ScriptAction::Kind::Quit;
        if (w.size() != 1) return argsError("quit alone");
    } else {
        return "unknown action '" + verb + "'";
    }
    return std::nullopt;
}

} // namespace

ScriptParser::Result ScriptParser::Parse(std::string_view text, const std::string& fileName) {
    Result result;
    // A UTF-8 byte order mark would otherwise stick to the first word and make its action unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    size_t pos = 0;
    // The last line needs no newline: without one, pos becomes size + 1 and ends the loop.
    // "quit\n" has size 5, so a second pass runs at pos 5, finds an empty line and skips it.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Handles Windows line ends. Trim would not remove the character, and "quit\r" would be an
        // unknown action.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(StripComment(line));
        if (line.empty()) continue;

        // Pointer steps may share a line, split by " / ". Other actions stand alone, so that a
        // path or a file name may hold a slash.
        std::vector<std::string_view> parts;
        std::string_view firstWord = Words(line)[0];
        if (firstWord == "press" || firstWord == "move" || firstWord == "release") {
            size_t start = 0;
            while (true) {
                // The slash alone separates steps, with or without spaces around it. A slash at
                // the end of the line yields an empty last part, which is reported as an error.
                size_t sep = line.find('/', start);
                parts.push_back(
                    Trim(line.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start)));
                if (sep == std::string_view::npos) break;
                start = sep + 1;
            }
        } else {
            parts.push_back(line);
        }

        // Collected apart from the result, so that an error in a later step also discards the
        // earlier steps of its line.
        std::vector<ScriptAction> lineActions;
        std::optional<std::string> error;
        for (std::string_view part : parts) {
            if (part.empty()) {
                error = "empty step between '/' separators";
                break;
            }
            ScriptAction a;
            a.line = lineNo;
            std::string_view verb = Words(part)[0];
            // The first word decided the split, so the later steps still need checking: "press 1 2
            // / quit" is refused here.
            if (parts.size() > 1 && verb != "press" && verb != "move" && verb != "release") {
                error = "'" + std::string(part) + "': only press, move and release may share a line";
                break;
            }
            if ((error = ParseAction(part, a))) break;
            lineActions.push_back(a);
        }
        if (error) {
            std::ostringstream msg;
            msg << fileName << ':' << lineNo << ": " << *error;
            result.errors.push_back(msg.str());
            // Going on after an error lets one run report every faulty line, each with its first
            // error.
            continue;
        }
        result.actions.insert(result.actions.end(), lineActions.begin(), lineActions.end());
    }
    return result;
}

} // namespace engine
