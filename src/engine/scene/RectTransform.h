#pragma once

#include "engine/scene/Rect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Vector2.h"

namespace engine {

// The transform of a user-interface object: a rectangle placed by anchors in its parent's
// rectangle. The anchored position is the pivot's offset from the anchor point; the size is
// sizeDelta plus the part of the parent's size that the anchors span. The local position is
// derived from the anchored position and the parent's rectangle (a parent without a rectangle
// counts as a point), so moving or resizing a parent moves anchored children with it.
class RectTransform : public Transform {
public:
    RectTransform() : Transform(RectTag{}) {}
    RectTransform(const RectTransform& other) = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }

    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vector2 size) {
        SetSizeWithCurrentAnchors(0, size.x);
        SetSizeWithCurrentAnchors(1, size.y);
    }
    // Stretch helpers: offsets of the lower-left and upper-right corners from their anchors.
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    // The rectangle in local space (around the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 value) override;

    // World corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    float z_ = 0.0f;
};

} // namespace engine
