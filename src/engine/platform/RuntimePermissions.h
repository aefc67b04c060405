#pragma once

#include "engine/platform/PermissionAnswer.h"
#include "engine/platform/PermissionCallbacks.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Runtime permissions as a phone grants them, on the desktop.
//
// A permission is not asked yet, granted, denied (asking again is allowed) or denied for good.
// Request asks the player one question for all permissions of the request that are neither
// granted nor denied for good; the answer applies to all of them. Then every permission of the
// request gets its handler, in request order: granted ones PermissionGranted, denied-for-good
// ones PermissionDeniedAndDontAskAgain, the asked ones the handler of the answer. A request
// that needs no question is answered in the next frame. Requests made while a question is open
// wait their turn.
//
// The question is a modal dialog over the game (see PermissionDialog); its buttons answer it,
// and so does a script's `permission grant|deny|never` (the ScriptRunner's answerer is
// registered here). With an automatic answer, no dialog is shown and the question is answered in
// the next frame. Unless SetAutoAnswer says otherwise, a headless run (--headless) answers
// "grant" automatically, except when its --script has a `permission` action: then the script
// answers. A run with a window always shows the dialog.
//
// Everything happens on the main thread: handlers run inside the frame that answers (the
// pointer phase for a click, the input phase for a script or an automatic answer).
// The states live as long as the process; Scene::Reset forgets states and requests.
class RuntimePermissions {
public:
    enum class State { NotAsked, Granted, Denied, DeniedForGood };

    // Whether the permission is granted.
    static bool Check(const std::string& permission);
    static State GetState(const std::string& permission);
    // Sets a permission's state as the system's settings would (and tests do).
    static void SetState(const std::string& permission, State state);

    static void Request(const std::vector<std::string>& permissions, std::shared_ptr<PermissionCallbacks> callbacks);
    // A request without handlers.
    static void Request(const std::string& permission);

    static bool IsQuestionOpen();
    // The permissions of the open question; empty when none is open.
    static std::vector<std::string> OpenQuestion();
    // Answers the open question; false (and nothing happens) when none is open.
    static bool Answer(PermissionAnswer answer);

    // nullopt: questions wait for the player (the dialog). A value: every question is answered
    // so, in the frame after it is asked, without a dialog. Overrides the default above.
    static void SetAutoAnswer(std::optional<PermissionAnswer> answer);
    // The automatic answer in force (nullopt: none, the dialog asks).
    static std::optional<PermissionAnswer> AutoAnswer();

    // Forgets states, waiting requests and a SetAutoAnswer (tests; Scene::Reset also forgets
    // states and requests).
    static void Reset();
};

} // namespace engine
