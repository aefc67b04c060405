/*
 * Derives a rectangle's size and position from its anchors, pivot and parent on every call.
 * Nothing is cached: rect() asks for the parent's rect(), which does the same up the chain until a
 * parent is missing or has no rectangle, so a change higher up shows at once.
 */
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
const RectTransform* RectParent(const Transform* t) {
    const Transform* p = t->parent();
    return p && p->isRect() ? static_cast<const RectTransform*>(p) : nullptr;
}
} // namespace

Vector2 RectTransform::ParentSize() const {
    auto* p = RectParent(this);
    return p ? p->rect().size() : Vector2{};
}

// The anchor point in the parent's local space: where the pivot sits at anchored position 0.
Vector2 RectTransform::AnchorReference() const {
    auto* p = RectParent(this);
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks the point between the anchors. With a parent spanning -100 to 100, anchors 0
    // and 1 and pivot 0.25, the reference is -100 + 0.25 * 200 = -50.
    Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Vector2::Scale(anchor, pr.size());
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_ + Vector2::Scale(anchorMax_ - anchorMin_, ParentSize());
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize = ParentSize();
    if (axis == 0) {
        // Solves rect() for sizeDelta: size 150 with anchors 0 to 1 in a parent 200 wide stores
        // -50.
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    sizeDelta_ = offsetMax - offsetMin;
    anchoredPosition_ = offsetMin + Vector2::Scale(sizeDelta_, pivot_);
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 value) {
    anchoredPosition_ = value.xy() - AnchorReference();
    z_ = value.z;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Matrix4x4 m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

} // namespace engine
