#include "engine/scene/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}
} // namespace

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Drawn by hand rather than with a distribution so that a seed gives the same run with
    // every standard library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = Engine()();
    } while (r >= limit);
    return static_cast<int>(low + static_cast<int64_t>(r % span));
}

float Random::Range(float low, float high) {
    double unit = static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(low + (high - low) * unit);
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

} // namespace engine
