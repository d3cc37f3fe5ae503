#include "engine/core/Random.h"

namespace orv {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::Range(float min, float maxInclusive) {
    if (!(maxInclusive > min)) return min;
    // Draw on a closed grid so both ends are reachable.
    const std::uint32_t draw = engine_();
    const double t = static_cast<double>(draw) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (maxInclusive - min) * t);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace orv
