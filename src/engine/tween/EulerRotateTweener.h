#pragma once

#include "engine/scene/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

class Transform;

// Drives a transform's rotation through Euler angles: the start angles are the transform's
// present ones (each in [0, 360)), and each step writes Quaternion::Euler(start + change * t).
// RotateMode::Fast wraps each axis's change into [-180, 180]; a relative tween turns by the
// given angles exactly.
class EulerRotateTweener final : public ValueTweener {
public:
    EulerRotateTweener(Transform* transform, bool local, Vector3 endEuler, RotateMode mode);

    void Startup(bool relative, bool from) override;
    void Apply(float t, int64_t increments) override;

    Vector3 startEuler() const { return start_; }
    Vector3 change() const { return change_; }

private:
    Vector3 Read() const;
    void Write(Vector3 euler) const;

    Transform* transform_;
    bool local_;
    Vector3 endParam_;
    RotateMode mode_;
    Vector3 start_{};
    Vector3 change_{};
};

} // namespace engine
