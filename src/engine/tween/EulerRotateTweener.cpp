#include "engine/tween/EulerRotateTweener.h"

#include "engine/scene/Quaternion.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

namespace {
// The same angle within [-180, 180]: the short way round. A half turn keeps its sign, with
// some slack, because angles read back from a rotation carry rounding noise (180.00002).
float Shortest(float degrees) {
    constexpr float kSlack = 1e-3f;
    float r = std::fmod(degrees, 360.0f);
    if (r > 180.0f + kSlack) r -= 360.0f;
    if (r < -180.0f - kSlack) r += 360.0f;
    return r;
}
} // namespace

EulerRotateTweener::EulerRotateTweener(Transform* transform, bool local, Vector3 endEuler, RotateMode mode)
    : transform_(transform), local_(local), endParam_(endEuler), mode_(mode) {}

Vector3 EulerRotateTweener::Read() const { return local_ ? transform_->localEulerAngles() : transform_->eulerAngles(); }

void EulerRotateTweener::Write(Vector3 euler) const {
    if (local_) {
        transform_->SetLocalEulerAngles(euler);
    } else {
        transform_->SetEulerAngles(euler);
    }
}

void EulerRotateTweener::Startup(bool relative, bool from) {
    Vector3 current = Read();
    if (relative) {
        // Turns by exactly the angles given.
        start_ = from ? current + endParam_ : current;
        change_ = from ? -endParam_ : endParam_;
        return;
    }
    Vector3 target = endParam_;
    if (from) {
        // From the given angles back to the present ones.
        start_ = target;
        target = current;
    } else {
        start_ = current;
    }
    change_ = target - start_;
    if (mode_ == RotateMode::Fast) change_ = {Shortest(change_.x), Shortest(change_.y), Shortest(change_.z)};
}

void EulerRotateTweener::Apply(float t, int64_t increments) {
    Vector3 e = start_ + change_ * t;
    if (increments != 0) e += change_ * static_cast<float>(increments);
    Write(e);
}

} // namespace engine
