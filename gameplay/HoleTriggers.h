#pragma once

#include <memory>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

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
    // The mouth reaches from above the floor to well below the floor slab, so what leaves it at the
    // bottom is clear of the floor when it is back on the resting layer.
    static constexpr float kMouthTop = 1.0f;
    static constexpr float kMouthBottom = -2.5f;
    // The counter spans the mouth's width just below the floor slab, within the mouth's depth: what drops
    // in is counted and gone after a short fall (heights relative to the hole).
    static constexpr engine::Vector3 kCounterSize{2.4f, 1.0f, 2.4f};
    static constexpr float kCounterCentreY = -1.9f;
    // Walls around the mouth from just below the floor's top to below the counter keep what falls
    // on its way through the counter. The gap under the floor is too thin for the smallest cube to slip
    // through, and keeps the moving walls clear of the margins of what rests on the floor round the mouth.
    static constexpr float kShaftTop = -0.1f;
    static constexpr float kShaftBottom = -2.9f;
    static constexpr float kShaftWallThickness = 1.0f;
    static constexpr int kShaftSides = 12;

    engine::Handle<ObjectsCtrl> mouth;
    engine::Handle<Magnite> magnet;
    engine::Handle<StageBottom> counter;
};

// Resource path of the swallow burst the counter copies.
inline constexpr const char* kSwallowFxPath = "Fx/Swallow";

// Builds them, and the shaft, as children of `hole` (the shaft joins the hole's body), and puts fever's
// streak trigger and the bomb blast on `hole`; call inside the scene's build batch.
HoleTriggers BuildHoleTriggers(engine::Scene& scene, engine::Transform& hole,
                               std::shared_ptr<const engine::Template> swallowFx);

}  // namespace KaloGame
