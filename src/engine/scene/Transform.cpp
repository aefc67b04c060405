/*
 * Keeps the links between parents and children in step and derives world placement from local
 * values by walking up the parents. World values are worked out anew on each call, so their cost
 * grows with depth. A transform without a parent is listed in the scene's roots_, unless its
 * object is an asset, which SetParent keeps out of that list. SetParent reads the world placement
 * through the old parent, relinks, then converts it to local values of the new parent.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      isRect_(other.isRect_) {}

// The hierarchy is undone by GameObject::Destroy before the memory goes; nothing to do here.
Transform::~Transform() = default;

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path gives this transform itself. For "A/B" the first pass looks for a live child
    // named A and leaves "B" as the path. The first match is taken, with no return to a later
    // sibling of the same name.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->IsAlive() && child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse a move under itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : Scene::Get().roots_;
    std::erase(list, this);
    parent_ = nullptr;
    GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    GameObject* object = gameObject();
    bool wasActive = object->activeInHierarchy();
    // These must be read before the links change, because they are computed through parent_.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (parent_ || !object->IsAsset()) DetachFromParent();
    parent_ = newParent;
    GameObject::HierarchyChanged();
    if (newParent) {
        newParent->children_.push_back(this);
    } else if (!object->IsAsset()) {
        Scene::Get().roots_.push_back(this);
    }

    if (worldPositionStays) {
        Quaternion parentRot = newParent ? newParent->rotation() : Quaternion::Identity();
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        // World rotation is parent times local, so the parent's inverse goes on the left.
        SetLocalRotation(parentRot.Inverse() * worldRot);
        // A parent scale of 0 cannot be divided out, so the world scale is then used as the local
        // one. World 2 under parent 4 gives local 0.5.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        SetPosition(worldPos);
    }
    bool nowActive = object->activeInHierarchy();
    if (wasActive != nowActive) object->PropagateActivity(nowActive);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Scene::Get().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Scene::Get().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after this transform was taken out: among three siblings, index 5 is
    // clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// Any index past the end would do, since SetSiblingIndex clamps it.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = LocalMatrix();
    // The local matrix is on the right, so a point goes through this transform first and then
    // through its parents.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world.Normalized() : world);
}

Vector3 Transform::lossyScale() const {
    // A product per axis, so the skew from a rotated child of an unevenly scaled parent is not
    // represented.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

} // namespace engine
