#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

// Placement of an object and its place in the hierarchy. Local values are relative to the
// parent; world values are in world units (on a screen-space canvas: window pixels, y up,
// origin at the lower left).
class Transform : public Component {
public:
    Transform() = default;
    // A copy has the same local placement but no parent and no children.
    Transform(const Transform& other);
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Moves this object under `newParent` (nullptr: the top level). With worldPositionStays the
    // world placement is kept and the local values change; without, the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    // A descendant by a path of names ("Panel/MiddFrame/CardList"); inactive ones included.
    Transform* Find(std::string_view path) const;

    // Sibling order: the first child is drawn first, the last on top.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 value) { localPosition_ = value; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value) { localRotation_ = value.Normalized(); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) { localScale_ = value; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }

    bool IsChildOf(const Transform* ancestor) const;
    // This transform is a RectTransform (a cheaper test than a dynamic_cast).
    bool isRect() const { return isRect_; }

protected:
    struct RectTag {};
    explicit Transform(RectTag) : isRect_(true) {}

    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(localPosition(), localRotation_, localScale_); }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool isRect_ = false;
};

} // namespace engine
