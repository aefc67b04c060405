#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to pointer input; the event system finds the nearest
// object up the hierarchy from the object hit that has an enabled component implementing it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Called when the pointer goes up over the object it went down on, without a drag in between.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
