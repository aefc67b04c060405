#pragma once

#include "engine/scene/Vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees and applied in the order z, x, y (roll, pitch, yaw),
// so a rotation of (0, 180, 0) turns a card about its vertical axis onto its back.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in [0, 360), the inverse of Euler() up to equivalent angles.
    Vector3 EulerAngles() const;

    // A value that is not of unit length (callers may pass (0, 0, 0, 0)) is scaled to unit
    // length; the zero quaternion becomes the identity.
    Quaternion Normalized() const;
    Quaternion Inverse() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
};

} // namespace engine
