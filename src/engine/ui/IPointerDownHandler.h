#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to pointer input; the event system finds the nearest
// object up the hierarchy from the object hit that has an enabled component implementing it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    // Called when the pointer goes down on this object (or a child without a handler of its own).
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine
