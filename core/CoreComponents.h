#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace KaloGame {

// Makes the core components available to templates: "AutoDesactive", "FrameworkAutoDesactive" and
// "AnimationEvent".
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace KaloGame
