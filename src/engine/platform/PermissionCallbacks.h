#pragma once

#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

// The handlers of one permission request. After the player answers, each permission of the
// request gets exactly one of the three calls, with its name, in the order of the request.
class PermissionCallbacks {
public:
    UiEvent<const std::string&> PermissionGranted;
    UiEvent<const std::string&> PermissionDenied;
    // Denied, and the player asked not to be asked again: later requests are refused at once.
    UiEvent<const std::string&> PermissionDeniedAndDontAskAgain;
};

} // namespace engine
