#include "gameplay/GameplayComponents.h"

#include "gameplay/Bomb.h"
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

}  // namespace

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<Stage>("Stage", ReadStage);
    registry.Register<Bomb>("Bomb", ReadBomb);
}

}  // namespace KaloGame
