#pragma once

#include <string>

// The words the loading screen shows when the game could not start: where the fault lies and
// what it is, from the error's message. The game's readers begin their messages with the place,
// "FILE:LINE: ..." or "FILE:LINE:COLUMN: ..."; a message without one is shown whole.
class BootFailureText {
public:
    // The lines for the error `message` (one line each, "\n" between them).
    static std::string Describe(const std::string& message);
    // The lines added when the fault lies in the save at `savePath`, which is kept as it is.
    static std::string SaveNote(const std::string& savePath);
};
