#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace content {

// Random numbers that come out the same with every standard library: the Mersenne Twister's output is
// fixed by the standard, while its distributions are not, so ranges are derived from the raw output here.
class ContentRandom {
public:
    explicit ContentRandom(uint32_t seed) : m_engine(seed) {}

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(m_engine() >> 5) / static_cast<double>(1u << 27); }
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    // Uniform in [low, high], both included.
    int Range(int low, int high) {
        const int pick = low + static_cast<int>(Unit() * static_cast<double>(high - low + 1));
        return pick > high ? high : pick;
    }
    bool Chance(double probability) { return Unit() < probability; }
    template <class T>
    const T& Pick(std::span<const T> items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::mt19937 m_engine;
};

}  // namespace content
