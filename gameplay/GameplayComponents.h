#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace KaloGame {

// Registers the gameplay components under their template names ("Stage", "Bomb", ...).
void RegisterGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace KaloGame
