#pragma once

namespace engine {
class Engine;
}  // namespace engine

#include <chrono>
#include <cstdint>
#include <optional>

namespace KaloGame {

// The millisecond part (0 to 999) of a point in time.
uint32_t MillisecondOf(std::chrono::system_clock::time_point time);

// Seeds the engine's shared random generator with the millisecond part (0 to 999) of the engine's local
// time. The game does this on start-up, so that its draws differ from run to run, unless the run was
// given a seed of its own: then that seed serves, so that the run can be played again the same way.
void SeedRandomFromLocalTime(const engine::Engine& engine);

// The running engine's own seed, or none (as on a fresh engine) for seeds from the clock.
void SetRunSeed(std::optional<uint32_t> seed);

}  // namespace KaloGame
