#pragma once

#include "engine/platform/ScriptAction.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the script of a player's actions, one action a line:
//   wait S                    S seconds of game time (S >= 0)
//   frames N                  N frames (N >= 0)
//   click PATH                press and release at the centre of the object PATH (from its root)
//   expect PATH               the object PATH is shown (active) now, else the run fails
//   expect PATH = TEXT        ... and the text it carries reads TEXT
//   expect no PATH            no object PATH is shown now
//   swipe right | swipe left  drag the top card past the marker and let go
//   drag X1 Y1 X2 Y2 S        press at (X1, Y1), move to (X2, Y2) over S seconds, release
//   press X Y / move X Y / release X Y   pointer steps; several may share a line, split by " / "
//   permission grant | deny | never      answer the permission question
//   screenshot PATH           write the frame as a PNG (relative to the working folder)
//   quit                      end the run
// Coordinates are window pixels, y up. Blank lines are skipped; "#" at the start of a line or
// after a space begins a comment. A line that is none of these is an error "FILE:LINE: what".
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptAction> actions;
        std::vector<std::string> errors;
    };
    static Result Parse(std::string_view text, const std::string& fileName);
};

} // namespace engine
