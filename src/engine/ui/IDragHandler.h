#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to pointer input; the event system finds the nearest
// object up the hierarchy from the object hit that has an enabled component implementing it.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Called for every movement of the pointer during a drag, the first one right after the drag begins.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
