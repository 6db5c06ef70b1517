/*
 * Builds the trigger volumes that travel with the hole, by hanging child objects under its
 * transform and giving each a collider and the component that reacts to it. Construction order
 * matters: the magnet takes the fever effect made before it, and the streak on the hole itself
 * needs both the counter and the magnet. Handles to the mouth, magnet and counter go back to the
 * caller, while the fever effect, blast, safety net and streak are reached only through the scene
 * or those components. The shaft walls come last and take their measures from the same constants
 * as the volumes they enclose.
 */
#include "gameplay/HoleTriggers.h"

#include <cmath>
#include <numbers>

#include "gameplay/BombBlast.h"
#include "gameplay/FeverStreak.h"
#include "gameplay/Magnite.h"
#include "gameplay/ObjectsCtrl.h"
#include "gameplay/RingWalls.h"
#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
#include "gameplay/SwallowSafetyNet.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"

namespace KaloGame {

namespace {

using engine::Vector3;
namespace layout = StageLayout;

// The magnet's unit cylinder, scaled to a flat disc around the rim; fever widens it.
constexpr float kMagnetHeight = 10.0f;
// With the collider's height of 10, the 0.09 makes the disc 0.9 high; kFeverScale uses the same
// 0.09, so fever changes the width and not the height.
constexpr Vector3 kMagnetScale{layout::kMagnetRadius, 0.09f, layout::kMagnetRadius};
constexpr engine::Color kFeverColor{1.0f, 0.5f, 0.1f, 1.0f};

// Every part gets the rim layer here, and `at` is relative to `parent`, so the part follows the
// hole.
engine::SceneObject& Child(engine::Scene& scene, const char* name, engine::Transform& parent,
                           Vector3 at = {}) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.SetLayer(layout::kHoleRimLayer);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

void AddFeverEffect(engine::SceneObject& object) {
    engine::ParticleSettings settings;
    settings.looping = true;
    settings.startColor = kFeverColor;
    settings.startLifetime = 0.6f;
    settings.startSpeed = 1.5f;
    settings.startSize = 0.12f;
    settings.emissionRate = 30.0f;
    object.AddComponent<engine::ParticleEffect>(settings);
}

// The walls' inner faces form a polygon inside the mouth's circle, so nothing in the shaft can leave the
// mouth sideways and land back on the resting layer under the floor.
RingWalls ShaftWalls() {
    RingWalls walls;
    walls.sides = HoleTriggers::kShaftSides;
    // Distance from the axis to the middle of a face when the corners lie on the mouth's circle:
    // with 12 sides, cos(15°) gives about 0.966 of the mouth's radius.
    walls.innerRadius =
        layout::kHoleMouthRadius * std::cos(std::numbers::pi_v<float> / static_cast<float>(walls.sides));
    walls.thickness = HoleTriggers::kShaftWallThickness;
    walls.bottom = HoleTriggers::kShaftBottom;
    walls.top = HoleTriggers::kShaftTop;
    walls.layer = layout::kHoleRimLayer;
    return walls;
}

}  // namespace

HoleTriggers BuildHoleTriggers(engine::Scene& scene, engine::Transform& hole,
                               std::shared_ptr<const engine::Template> swallowFx) {
    HoleTriggers triggers;

    engine::SceneObject& mouth = Child(scene, "HoleMouth", hole);
    // From -2.5 to 1.0 the cylinder is 3.5 high and centred at -0.75.
    mouth.AddComponent<engine::CylinderCollider>(engine::ColliderDef{
        .radius = layout::kHoleMouthRadius,
        .height = HoleTriggers::kMouthTop - HoleTriggers::kMouthBottom,
        .center = {0.0f, 0.5f * (HoleTriggers::kMouthTop + HoleTriggers::kMouthBottom), 0.0f},
        .trigger = true});
    auto& mouthCtrl = mouth.AddComponent<ObjectsCtrl>();
    mouthCtrl.LayerOnEnter = layout::kFallingLayer;
    mouthCtrl.LayerOnExit = layout::kRestingLayer;
    triggers.mouth = &mouthCtrl;

    engine::SceneObject& fever = Child(scene, "FeverFx", hole);
    AddFeverEffect(fever);
    // Magnite looks for its second effect on the first child of Particle, so the sparks must stay
    // the first child of this object.
    AddFeverEffect(Child(scene, "FeverSparks", fever.GetTransform()));

    engine::SceneObject& magnet = Child(scene, "Magnite", hole);
    magnet.GetTransform().SetLocalScale(kMagnetScale);
    // Standing on the floor: a cube that sinks into the mouth below the pull's target has left the
    // volume, so the pull never holds it up.
    magnet.AddComponent<engine::CylinderCollider>(
        engine::ColliderDef{.radius = 1.0f,
                            .height = kMagnetHeight,
                            .center = {0.0f, 0.5f * kMagnetHeight, 0.0f},
                            .trigger = true});
    auto& magnite = magnet.AddComponent<Magnite>();
    magnite.Particle = &fever;
    triggers.magnet = &magnite;

    // Centred at -1.9 and 1.0 high, the box spans -2.4 to -1.4, which ends above the mouth's
    // bottom at -2.5.
    engine::SceneObject& counter =
        Child(scene, "StageBottom", hole, {0.0f, HoleTriggers::kCounterCentreY, 0.0f});
    counter.AddComponent<engine::BoxCollider>(
        engine::ColliderDef{.size = HoleTriggers::kCounterSize, .trigger = true});
    auto& bottom = counter.AddComponent<StageBottom>();
    // The template is moved out, so `swallowFx` must not be used after this line.
    bottom.fxTemplate = std::move(swallowFx);
    bottom.Blast = &hole.Object().AddComponent<BombBlast>();
    triggers.counter = &bottom;
    counter.AddComponent<SwallowSafetyNet>().Counter = &bottom;

    auto& streak = hole.Object().AddComponent<FeverStreak>();
    streak.Counter = &bottom;
    streak.Magnet = &magnite;

    BuildRingWalls(scene, hole, "ShaftWall", ShaftWalls());
    return triggers;
}

}  // namespace KaloGame
