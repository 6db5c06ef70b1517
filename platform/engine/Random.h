#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The shared random generator game code draws from; seeded once at start-up for reproducible runs.
class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end is excluded; returns min when max <= min.
    static int Range(int min, int max);

private:
    static std::mt19937& Generator();
};

}  // namespace engine
