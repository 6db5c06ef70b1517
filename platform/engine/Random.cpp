/*
 * Draws its numbers from one generator shared by the whole process, so the order of calls decides
 * what each caller gets and one Seed call makes the sequence repeat.
 */
#include "platform/engine/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{5489u};
    return generator;
}

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // 24 bits map exactly onto float steps, and dividing by 2^24 - 1 reaches 1.0 itself.
    constexpr uint32_t kSteps = (1u << 24) - 1u;
    const uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both its ends, so Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Generator());
}

}  // namespace engine
