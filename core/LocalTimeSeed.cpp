#include "core/LocalTimeSeed.h"

#include <chrono>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace KaloGame {

namespace {
constexpr int64_t kMillisecondsPerSecond = 1000;
}

void SeedRandomFromLocalTime(const engine::Engine& engine) {
    const auto sinceEpoch = engine.Time().LocalNow().time_since_epoch();
    const int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    engine::Random::Seed(static_cast<uint32_t>(milliseconds % kMillisecondsPerSecond));
}

}  // namespace KaloGame
