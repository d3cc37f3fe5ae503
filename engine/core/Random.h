#pragma once
// Seedable random numbers. One instance per World, so a seeded run repeats exactly.

#include <cstdint>
#include <random>

namespace orv {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Integer in [min, max); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included; returns min when max < min.
    float Range(float min, float maxInclusive);
    float Value();  // [0, 1]

private:
    std::mt19937 engine_;
};

}  // namespace orv
