/*
 * Passes one registry to four layers in turn, physics first and the interface last; the main scene
 * calls it before it creates any object.
 */
#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "gameplay/GameplayComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "ui/UiComponents.h"

namespace app {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterPhysicsComponents(registry);
    KaloGame::RegisterCoreComponents(registry);
    KaloGame::RegisterGameplayComponents(registry);
    KaloGame::RegisterUiComponents(registry);
}

}  // namespace app
