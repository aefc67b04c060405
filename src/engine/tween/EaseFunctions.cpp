/*
 * Turns linear progress into eased progress through a table of plain function pointers indexed by
 * the Ease value. Power, bounce and elastic shapes come from the helper functions, and the other
 * curves are written in the table as lambdas without captures. kCurves and kNames both follow the
 * order of the enum, so adding or moving an enumerator means changing both tables. Nothing here
 * keeps state between calls.
 */
#include "engine/tween/EaseFunctions.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f; // overshoot of the Back curves (10 %)
// About 2.595. Each half of the InOut curve has half the height, so it takes a larger constant to
// keep the overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f; // of the In and Out elastic curves, in units of t
constexpr float kElasticPeriodInOut = 0.45f;

float InPow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
// The In curve turned half round: for n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPow(float t, int n) { return 1.0f - InPow(1.0f - t, n); }
float InOutPow(float t, int n) {
    // Both halves meet at 0.5. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? 0.5f * InPow(2.0f * t, n) : 1.0f - 0.5f * InPow(2.0f - 2.0f * t, n);
}

float OutBounce(float t) {
    // n is d squared, so the first parabola reaches exactly 1 at t = 1 / d. Each later arc is
    // shifted to be centred on its lowest point, the constant added to it, and touches 1 at both
    // ends.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula leaves about -0.0005 at t = 0, so the ends are returned as exact values.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * 2.0f * kPi / kElasticPeriod);
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period of shift puts the sine at -1 for t = 0, which cancels the 1 added at the
    // end.
    const float s = kElasticPeriod / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / kElasticPeriod) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriodInOut / 4.0f;
    // u runs from -1 to 1. At u = 0 the wave is -1, and both branches give 0.5.
    float u = 2.0f * t - 1.0f;
    float wave = std::sin((u - s) * 2.0f * kPi / kElasticPeriodInOut);
    return u < 0.0f ? -0.5f * std::exp2(10.0f * u) * wave : 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

using Curve = float (*)(float);

// One entry per Ease, in the order of the enum.
constexpr std::array<Curve, static_cast<size_t>(Ease::Count)> kCurves = {
    [](float t) { return t; },
    [](float t) { return 1.0f - std::cos(t * kPi * 0.5f); },
    [](float t) { return std::sin(t * kPi * 0.5f); },
    [](float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); },
    [](float t) { return InPow(t, 2); },
    [](float t) { return OutPow(t, 2); },
    [](float t) { return InOutPow(t, 2); },
    [](float t) { return InPow(t, 3); },
    [](float t) { return OutPow(t, 3); },
    [](float t) { return InOutPow(t, 3); },
    [](float t) { return InPow(t, 4); },
    [](float t) { return OutPow(t, 4); },
    [](float t) { return InOutPow(t, 4); },
    [](float t) { return InPow(t, 5); },
    [](float t) { return OutPow(t, 5); },
    [](float t) { return InOutPow(t, 5); },
    [](float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); },
    [](float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); },
    [](float t) {
        // Without this, t = 0 would give 0.5 * 2^-10, about 0.0005, and the end would miss 1 by as
        // much.
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    },
    [](float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); },
    [](float t) { return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); },
    [](float t) {
        // fmax keeps the argument of the root from going below 0, where sqrt would give NaN.
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
        float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
    },
    [](float t) { return t * t * ((kBack + 1.0f) * t - kBack); },
    [](float t) {
        float u = t - 1.0f;
        return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    },
    [](float t) {
        float u = 2.0f * t;
        if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
        // Moves u to -1..0 for the second half, so that it ends at 1 when u reaches 0.
        u -= 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    },
    InElastic,
    OutElastic,
    InOutElastic,
    [](float t) { return 1.0f - OutBounce(1.0f - t); },
    OutBounce,
    [](float t) {
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    },
};

// A missing entry would still compile and leave a null pointer at the end of the array.
constexpr std::array<const char*, static_cast<size_t>(Ease::Count)> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

} // namespace

float EaseFunctions::Evaluate(Ease ease, float t) {
    auto i = static_cast<size_t>(ease);
    // A negative value becomes a huge one in the cast to size_t, so this one test covers both
    // ends.
    if (i >= kCurves.size()) return t;
    return kCurves[i](t);
}

const char* EaseFunctions::Name(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Linear";
}

} // namespace engine
