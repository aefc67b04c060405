#pragma once

namespace engine {

// How a rotation tween given in Euler degrees turns.
//  Fast:          the shortest way on each axis (never more than 180 degrees per axis), so
//                 rotating from (0, 350, 0) to (0, 10, 0) turns 20 degrees, not 340.
//  FastBeyond360: exactly by end minus start on each axis, full turns included.
enum class RotateMode { Fast, FastBeyond360 };

} // namespace engine
