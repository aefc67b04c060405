#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to pointer input; the event system finds the nearest
// object up the hierarchy from the object hit that has an enabled component implementing it.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    // Called once when the pointer pressed on this object has moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
