/*
 * Seeds the shared random generator from the engine's run seed or else the clock; SetRunSeed
 * affects only later SeedRandomFromLocalTime calls.
 */
#include "core/LocalTimeSeed.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Random.h"

namespace KaloGame {

namespace {
constexpr int64_t kMillisecondsPerSecond = 1000;

engine::EngineLocal<std::optional<uint32_t>> runSeed;
}  // namespace

uint32_t MillisecondOf(std::chrono::system_clock::time_point time) {
    const int64_t milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // The remainder drops whole seconds: 12345 ms gives 345.
    return static_cast<uint32_t>(milliseconds % kMillisecondsPerSecond);
}

void SeedRandomFromLocalTime(const engine::Engine& engine) {
    engine::Random::Seed(runSeed->value_or(MillisecondOf(engine.Time().LocalNow())));
}

// Zero is a seed like any other; only an empty optional brings back the clock.
void SetRunSeed(std::optional<uint32_t> seed) {
    runSeed = seed;
}

}  // namespace KaloGame
