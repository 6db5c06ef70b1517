#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace app {

// Makes every component type of the game available to templates, layer by layer. The engine registers
// its own; this adds physics, core, the profile, gameplay and the interface.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace app
