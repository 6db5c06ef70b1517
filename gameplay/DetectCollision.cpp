/*
 * Turns on collision reports for each collider on the object in Awake, and deactivates the object
 * when a contact's other object is on CollisionLayerToDismiss; other contacts change nothing.
 */
#include "gameplay/DetectCollision.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace KaloGame {

void DetectCollision::Awake() {
    for (engine::Collider* collider : Object().GetComponents<engine::Collider>()) {
        collider->SetReportsCollisions(true);
    }
}

void DetectCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.OtherObject().Layer() == CollisionLayerToDismiss) {
        Object().SetActive(false);
    }
}

}  // namespace KaloGame
