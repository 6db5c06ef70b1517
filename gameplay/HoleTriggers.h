#pragma once

#include <memory>

#include "platform/engine/Handle.h"

namespace engine {
class Scene;
class Template;
class Transform;
}  // namespace engine

namespace KaloGame {

class Magnite;
class ObjectsCtrl;
class StageBottom;

// The trigger volumes that travel with the hole: the mouth, the magnet around it and the swallow counter
// below the floor, with the fever effect the magnet switches.
struct HoleTriggers {
    engine::Handle<ObjectsCtrl> mouth;
    engine::Handle<Magnite> magnet;
    engine::Handle<StageBottom> counter;
};

// Resource path of the swallow burst the counter copies.
inline constexpr const char* kSwallowFxPath = "Fx/Swallow";

// Builds them as children of `hole`; call inside the scene's build batch.
HoleTriggers BuildHoleTriggers(engine::Scene& scene, engine::Transform& hole,
                               std::shared_ptr<const engine::Template> swallowFx);

}  // namespace KaloGame
