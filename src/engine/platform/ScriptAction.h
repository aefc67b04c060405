#pragma once

#include "engine/scene/Vector2.h"

#include <string>

namespace engine {

// One action of a --script file (see ScriptParser for the lines that make them).
struct ScriptAction {
    enum class Kind {
        Wait,
        Frames,
        WaitFor,
        Click,
        Expect,
        Swipe,
        Drag,
        Press,
        Move,
        Release,
        Permission,
        Screenshot,
        Quit
    };

    Kind kind = Kind::Wait;
    int line = 0; // 1-based line of the script it comes from
    double seconds = 0.0; // Wait; Drag: the length of the drag
    long frames = 0; // Frames
    std::string text; // Click, WaitFor, Expect: the object path; Screenshot: the file; Permission: grant|deny|never
    bool absent = false; // Expect: the object is not to be shown
    bool withText = false; // Expect: its text is to read `shows`
    std::string shows; // Expect
    bool right = false; // Swipe: to the right
    Vector2 from{}; // Drag: the start; Press/Move/Release: the point (window pixels, y up)
    Vector2 to{}; // Drag: the end
};

} // namespace engine
