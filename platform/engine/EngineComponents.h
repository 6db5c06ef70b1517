#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's own component types under their template names ("MeshRenderer", "Camera", ...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
