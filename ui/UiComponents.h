#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace KaloGame {

// Makes the interface's components that templates carry available to them.
void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace KaloGame
