#pragma once

#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

namespace engine {

class RectTransform;

// Which side of a flat graphic is drawn: a card turned past 90 degrees about its y axis shows
// its back. Both: drawn either way (seen from behind it is mirrored). Front / Back: drawn only
// when that side faces the viewer, so a template can lay a "back" picture over its face.
enum class GraphicSide { Both, Front, Back };

// Base of everything drawn on a canvas (images, texts): a colour and whether the pointer can
// hit it. The graphic fills its object's rect transform.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    float alpha() const { return color_.a; }
    void SetAlpha(float value) { color_.a = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    GraphicSide side() const { return side_; }
    void SetSide(GraphicSide value) { side_ = value; }

    // Nullptr when the object has a plain transform (then nothing is drawn).
    RectTransform* rectTransform() const;

    // True when the side of this graphic that is drawn faces the viewer, or when both are.
    bool IsSideVisible() const;
    // True when the window point (pixels, y up) lies on the graphic's projected rectangle.
    virtual bool ContainsScreenPoint(Vector2 point) const;

    // Orthographic projection helpers shared with the renderer. Corners in GetWorldCorners
    // order (lower-left, upper-left, upper-right, lower-right).
    static bool QuadContains(const Vector3 corners[4], Vector2 point);
    // Positive when the quad's front faces the viewer, negative when seen from behind, near
    // zero when seen edge-on.
    static float QuadFacing(const Vector3 corners[4]);

private:
    Color color_{};
    bool raycastTarget_ = true;
    GraphicSide side_ = GraphicSide::Both;
};

} // namespace engine
