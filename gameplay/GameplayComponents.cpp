/*
 * Connects gameplay components to the template data that sets them up. RegisterGameplayComponents
 * pairs each template name with a component type and a reader, and the reader copies named fields
 * into the component it is handed. The name strings must match those used in the templates.
 */
#include "gameplay/GameplayComponents.h"

#include "gameplay/Bomb.h"
#include "gameplay/DetectCollision.h"
#include "gameplay/ObjectsCtrl.h"
#include "gameplay/Stage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/TemplateFields.h"

namespace KaloGame {

namespace {

void ReadStage(Stage& stage, engine::TemplateFields& fields) {
    stage.CubeNum = fields.Int("CubeNum");
}

void ReadBomb(Bomb& bomb, engine::TemplateFields& fields) {
    fields.Ref("FireFix", bomb.FireFix);
}

void ReadObjectsCtrl(ObjectsCtrl& mouth, engine::TemplateFields& fields) {
    // The current value is passed as the fallback, so a template without the field keeps the
    // default set in the class.
    mouth.LayerOnEnter = fields.Int("LayerOnEnter", mouth.LayerOnEnter);
    mouth.LayerOnExit = fields.Int("LayerOnExit", mouth.LayerOnExit);
}

void ReadDetectCollision(DetectCollision& detector, engine::TemplateFields& fields) {
    detector.CollisionLayerToDismiss =
        fields.Int("CollisionLayerToDismiss", detector.CollisionLayerToDismiss);
}

}  // namespace

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<Stage>("Stage", ReadStage);
    registry.Register<Bomb>("Bomb", ReadBomb);
    registry.Register<ObjectsCtrl>("ObjectsCtrl", ReadObjectsCtrl);
    registry.Register<DetectCollision>("DetectCollision", ReadDetectCollision);
}

}  // namespace KaloGame
