#include "gameplay/HoleTriggers.h"

#include "gameplay/Magnite.h"
#include "gameplay/ObjectsCtrl.h"
#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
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

// The mouth reaches from above the floor to well below the floor slab, so what leaves it at the bottom
// is clear of the floor when it is back on the resting layer.
constexpr float kMouthTop = 1.0f;
constexpr float kMouthBottom = -2.5f;
// The counter spans the mouth's width a little below it.
constexpr Vector3 kCounterSize{2.4f, 1.0f, 2.4f};
constexpr float kCounterCentreY = -3.5f;
// The magnet's unit cylinder, scaled to a flat disc around the rim; fever widens it.
constexpr float kMagnetHeight = 10.0f;
constexpr Vector3 kMagnetScale{1.4f, 0.09f, 1.4f};
constexpr engine::Color kFeverColor{1.0f, 0.5f, 0.1f, 1.0f};

engine::SceneObject& Child(engine::Scene& scene, const char* name, engine::Transform& parent,
                           Vector3 at = {}) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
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

}  // namespace

HoleTriggers BuildHoleTriggers(engine::Scene& scene, engine::Transform& hole,
                               std::shared_ptr<const engine::Template> swallowFx) {
    HoleTriggers triggers;

    engine::SceneObject& mouth = Child(scene, "HoleMouth", hole);
    auto& mouthShape = mouth.AddComponent<engine::CylinderCollider>();
    mouthShape.SetTrigger(true);
    mouthShape.SetRadius(layout::kHoleMouthRadius);
    mouthShape.SetHeight(kMouthTop - kMouthBottom);
    mouthShape.SetCenter({0.0f, 0.5f * (kMouthTop + kMouthBottom), 0.0f});
    auto& mouthCtrl = mouth.AddComponent<ObjectsCtrl>();
    mouthCtrl.LayerOnEnter = layout::kFallingLayer;
    mouthCtrl.LayerOnExit = layout::kRestingLayer;
    triggers.mouth = &mouthCtrl;

    engine::SceneObject& fever = Child(scene, "FeverFx", hole);
    AddFeverEffect(fever);
    AddFeverEffect(Child(scene, "FeverSparks", fever.GetTransform()));

    engine::SceneObject& magnet = Child(scene, "Magnite", hole);
    magnet.GetTransform().SetLocalScale(kMagnetScale);
    auto& magnetShape = magnet.AddComponent<engine::CylinderCollider>();
    magnetShape.SetTrigger(true);
    magnetShape.SetRadius(1.0f);
    magnetShape.SetHeight(kMagnetHeight);
    auto& magnite = magnet.AddComponent<Magnite>();
    magnite.Particle = &fever;
    triggers.magnet = &magnite;

    engine::SceneObject& counter = Child(scene, "StageBottom", hole, {0.0f, kCounterCentreY, 0.0f});
    auto& counterShape = counter.AddComponent<engine::BoxCollider>();
    counterShape.SetTrigger(true);
    counterShape.SetSize(kCounterSize);
    auto& bottom = counter.AddComponent<StageBottom>();
    bottom.fxTemplate = std::move(swallowFx);
    triggers.counter = &bottom;
    return triggers;
}

}  // namespace KaloGame
