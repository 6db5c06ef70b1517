#pragma once

namespace engine {
class Engine;
}

#include <chrono>
#include <cstdint>

namespace KaloGame {

// The millisecond part (0 to 999) of a point in time.
uint32_t MillisecondOf(std::chrono::system_clock::time_point time);

// Seeds the engine's shared random generator with the millisecond part (0 to 999) of the engine's local
// time. The game does this on start-up, so that its draws differ from run to run.
void SeedRandomFromLocalTime(const engine::Engine& engine);

}  // namespace KaloGame
