#pragma once

#include <cstdint>

namespace engine {

// The game's one source of randomness. Seeded from the clock unless --seed gives a value.
class Random {
public:
    // A uniformly drawn integer in [low, high); low when high <= low.
    static int Range(int low, int high);
    // A float in [low, high].
    static float Range(float low, float high);
    static void Seed(uint64_t seed);
};

} // namespace engine
