/*
 * Fits the smallest upright box around the mask's four world corners, taking minimum and maximum
 * per axis so that width and height never go negative, even for a flipped rect.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace engine {

Rect RectMask::ScreenClipRect() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
