#pragma once

namespace engine {
class ComponentRegistry;
}

namespace KaloGame {

// Makes the profile's components that templates carry available to them.
void RegisterProfileComponents(engine::ComponentRegistry& registry);

}  // namespace KaloGame
