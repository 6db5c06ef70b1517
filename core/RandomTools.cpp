/*
 * Turns one lazily seeded generator into bounded draws, plain indices and weighted indices for the
 * picking templates in the header. The index methods go through Draw, which settles empty ranges
 * itself, so they need no special case for a count or a weight sum of zero.
 */
#include "core/RandomTools.h"

#include <chrono>
#include <optional>
#include <random>

#include "core/LocalTimeSeed.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace KaloGame {

namespace {

std::chrono::system_clock::time_point LocalNow() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().Time().LocalNow()
                                        : std::chrono::system_clock::now();
}

std::mt19937& Rand() {
    static std::optional<std::mt19937> generator;
    if (!generator) {
        generator.emplace(MillisecondOf(LocalNow()));
    }
    return *generator;
}

}  // namespace

int64_t RandomTools::Draw(int64_t min, int64_t max) {
    std::mt19937& generator = Rand();
    // The standard distribution requires min <= max. PickRandomIndex(0) asks for 0 .. -1 and gets
    // 0 here.
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<int64_t>(min, max)(generator);
}

int RandomTools::PickRandomIndex(int count) {
    if (count < 0) {
        engine::Log::Error("RandomTools.PickRandomIndex: count " + std::to_string(count) +
                           " is negative; picking 0");
        count = 0;
    }
    return static_cast<int>(Draw(0, count - 1));
}

size_t RandomTools::WeightedIndex(std::span<const int> weights) {
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] < 0) {
            engine::Log::Error("RandomTools.PickRandomOne: weight " + std::to_string(i) + " is " +
                               std::to_string(weights[i]) +
                               "; weights must not be negative, picking the first");
            return 0;
        }
        // Summed in 64 bits, since int weights could overflow an int.
        sum += weights[i];
    }
    int64_t a = Draw(1, sum);
    // Walks the weights, taking each off the draw until one covers it. With {2, 0, 3} the sum is
    // 5: draws 1 and 2 give index 0, draws 3 to 5 give index 2. A zero weight is passed over
    // because the draw is at least 1.
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= a) {
            return i;
        }
        a -= weights[i];
    }
    // Reached when the sum is 0: the draw is then 1 and no weight covers it.
    return 0;
}

void RandomTools::ReportEmpty(const char* operation) {
    engine::Log::Error(std::string("RandomTools.") + operation + ": no values to pick from");
}

}  // namespace KaloGame
