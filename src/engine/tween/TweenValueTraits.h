#pragma once

#include "engine/scene/Color.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

#include <cmath>
#include <cstdint>

namespace engine {

// The arithmetic a tween needs of a value type: interpolation, the change from start to end,
// adding a number of changes (incremental loops) and rounding (snapping). Specialised for the
// types that Tweens::To takes: float, int, Vector2, Vector3, Color and Quaternion.
template <class T>
struct TweenValueTraits; // no tween for this type

template <>
struct TweenValueTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Sub(float a, float b) { return a - b; }
    static float Add(float a, float d) { return a + d; }
    static float AddScaled(float a, float d, int64_t n) { return static_cast<float>(a + double(d) * double(n)); }
    static float Round(float v) { return std::round(v); }
};

// Integers are interpolated as reals and rounded to the nearest whole number.
template <>
struct TweenValueTraits<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(double(a) + (double(b) - double(a)) * double(t)));
    }
    static int Sub(int a, int b) { return a - b; }
    static int Add(int a, int d) { return a + d; }
    static int AddScaled(int a, int d, int64_t n) { return static_cast<int>(a + int64_t(d) * n); }
    static int Round(int v) { return v; }
};

template <>
struct TweenValueTraits<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Add(Vector2 a, Vector2 d) { return a + d; }
    static Vector2 AddScaled(Vector2 a, Vector2 d, int64_t n) {
        return {TweenValueTraits<float>::AddScaled(a.x, d.x, n), TweenValueTraits<float>::AddScaled(a.y, d.y, n)};
    }
    static Vector2 Round(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Add(Vector3 a, Vector3 d) { return a + d; }
    static Vector3 AddScaled(Vector3 a, Vector3 d, int64_t n) {
        using F = TweenValueTraits<float>;
        return {F::AddScaled(a.x, d.x, n), F::AddScaled(a.y, d.y, n), F::AddScaled(a.z, d.z, n)};
    }
    static Vector3 Round(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenValueTraits<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Add(Color a, Color d) { return {a.r + d.r, a.g + d.g, a.b + d.b, a.a + d.a}; }
    static Color AddScaled(Color a, Color d, int64_t n) {
        using F = TweenValueTraits<float>;
        return {F::AddScaled(a.r, d.r, n), F::AddScaled(a.g, d.g, n), F::AddScaled(a.b, d.b, n),
                F::AddScaled(a.a, d.a, n)};
    }
    static Color Round(Color v) { return v; } // channels are fractions: nothing to snap
};

// Rotations: interpolated along the shorter arc (spherical); the "change" is the rotation that
// takes the start onto the end, and adding changes applies it again.
template <>
struct TweenValueTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }
    static Quaternion Sub(const Quaternion& end, const Quaternion& start) {
        return (end.Normalized() * start.Normalized().Inverse()).Normalized();
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& d) { return (d * a).Normalized(); }
    static Quaternion AddScaled(const Quaternion& a, const Quaternion& d, int64_t n) {
        return (Power(d, n) * a).Normalized();
    }
    static Quaternion Round(const Quaternion& v) { return v; }

    // d applied n times: the same axis, n times the angle.
    static Quaternion Power(const Quaternion& d0, int64_t n) {
        Quaternion d = d0.Normalized();
        double w = std::fmax(-1.0, std::fmin(1.0, double(d.w)));
        double half = std::acos(w);
        double s = std::sin(half);
        if (std::fabs(s) < 1e-9) return Quaternion::Identity();
        double nh = half * double(n);
        double k = std::sin(nh) / s;
        return {float(d.x * k), float(d.y * k), float(d.z * k), float(std::cos(nh))};
    }
};

} // namespace engine
