#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to pointer input; the event system finds the nearest
// object up the hierarchy from the object hit that has an enabled component implementing it.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    // Called when the pointer of a drag goes up.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
