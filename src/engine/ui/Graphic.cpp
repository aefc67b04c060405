#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <cmath>

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

float Graphic::QuadFacing(const Vector3 c[4]) {
    // z of (lower-right - lower-left) x (upper-left - lower-left): the local x and y axes as seen.
    Vector2 ax = c[3].xy() - c[0].xy();
    Vector2 ay = c[1].xy() - c[0].xy();
    return ax.x * ay.y - ax.y * ay.x;
}

bool Graphic::QuadContains(const Vector3 c[4], Vector2 p) {
    // The projected rectangle is a parallelogram (convex); the point is inside when it lies on
    // the same side of all four edges. Works for either winding (a quad seen from behind).
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = c[i].xy();
        Vector2 b = c[(i + 1) % 4].xy();
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0.0f) continue;
        if (sign == 0.0f) {
            sign = cross;
        } else if ((cross > 0.0f) != (sign > 0.0f)) {
            return false;
        }
    }
    return std::abs(QuadFacing(c)) > 1e-4f;
}

bool Graphic::IsSideVisible() const {
    if (side_ == GraphicSide::Both) return true;
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float facing = QuadFacing(c);
    return side_ == GraphicSide::Front ? facing > 0.0f : facing < 0.0f;
}

bool Graphic::ContainsScreenPoint(Vector2 point) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return QuadContains(c, point);
}

} // namespace engine
