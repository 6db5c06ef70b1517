/*
 * Switches objects between two collision layers as they enter and leave the hole's mouth.
 * Colliders tagged kChange act for their parent, while loose cubes and bombs act for themselves.
 * Parents and bombs are also made dynamic through the table Magnite fills, so Magnite::Init must
 * have run for the level first.
 */
#include "gameplay/ObjectsCtrl.h"

#include "gameplay/Magnite.h"
#include "gameplay/StageTags.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace KaloGame {

namespace {
bool IsLooseCube(const engine::SceneObject& object) {
    // A cube with children is left out on both entry and exit; its layer changes only through a
    // child tagged kChange.
    return object.CompareTag(StageTags::kCube) && object.Children().empty();
}
}  // namespace

void ObjectsCtrl::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.Object();
    if (object.CompareTag(StageTags::kChange)) {
        if (engine::SceneObject* parent = object.Parent()) {
            parent->SetLayer(LayerOnEnter);
            Release(*parent);
        }
    } else if (IsLooseCube(object)) {
        // Only the layer changes here, so a loose cube's body keeps its kinematic setting.
        object.SetLayer(LayerOnEnter);
    } else if (object.CompareTag(StageTags::kBomb)) {
        object.SetLayer(LayerOnEnter);
        Release(object);
    }
}

void ObjectsCtrl::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& object = other.Object();
    if (object.CompareTag(StageTags::kChange)) {
        engine::SceneObject* parent = object.Parent();
        // A parent marked "Destoyed" is on its way down for good.
        if (parent != nullptr && !parent->CompareTag(StageTags::kDestoyed)) {
            parent->SetLayer(LayerOnExit);
        }
    } else if (IsLooseCube(object) || object.CompareTag(StageTags::kBomb)) {
        // Leaving restores the layer but not the kinematic state: a released bomb stays dynamic.
        object.SetLayer(LayerOnExit);
    }
}

void ObjectsCtrl::Release(const engine::SceneObject& object) {
    engine::RigidBody* body = Magnite::RegisteredBody(object);
    if (body == nullptr) {
        engine::Log::Error("ObjectsCtrl: " + object.Name() +
                           " has no rigid body registered with the magnet; it cannot be released");
        return;
    }
    body->SetKinematic(false);
}

}  // namespace KaloGame
