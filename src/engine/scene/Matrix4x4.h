#pragma once

#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace engine {

// An affine transform (rotation, scale and translation), column vectors: p' = M * p.
struct Matrix4x4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Matrix4x4 Inverse() const;
};

} // namespace engine
