#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector2.h"

namespace engine {

// What a pointer handler is told. Positions are window pixels, y up (the same numbers as world
// positions on a root canvas). The data lives only for the call: keep copies of its values,
// not a reference to it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{}; // where the pointer is now
    Vector2 delta{}; // movement since the previous event of this pointer
    Vector2 pressPosition{}; // where it went down
    Ref<GameObject> pointerCurrentRaycast; // the object hit under the pointer now (may be none)
    Ref<GameObject> pointerPressRaycast; // the object hit when it went down
    Ref<GameObject> pointerPress; // the object that took the press (down / click handler)
    Ref<GameObject> pointerDrag; // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace engine
