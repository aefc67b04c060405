#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Rect.h"

namespace engine {

// Clips the object's children to its rect: nothing of them is drawn outside it, and the
// pointer cannot hit them there. The clip is the axis-aligned box around the rect's projected
// corners (list views and masks are never rotated in practice).
class RectMask : public Component {
public:
    // The clip box in window pixels (y up); an empty rect when the object has no rect transform.
    Rect ScreenClipRect() const;
};

} // namespace engine
