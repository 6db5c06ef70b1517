#pragma once

namespace engine {
class Engine;
}

namespace KaloGame {

// Seeds the engine's shared random generator with the millisecond part (0 to 999) of the engine's local
// time. The game does this on start-up, so that its draws differ from run to run.
void SeedRandomFromLocalTime(const engine::Engine& engine);

}  // namespace KaloGame
