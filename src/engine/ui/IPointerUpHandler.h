#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to pointer input; the event system finds the nearest
// object up the hierarchy from the object hit that has an enabled component implementing it.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Called when a pointer that went down on this object goes up, wherever it is then.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine
