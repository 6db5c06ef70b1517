/*
 * Enters a collider into its engine's physics world when it is enabled and takes it out when it is
 * disabled. The setters store the new value and then tell the world, if the collider is in one.
 * With a null m_world they only store, which lets the constructor use them too.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace engine {

// Before the collider is on an object and in a world, so the setters only check and store.
Collider::Collider(const ColliderDef& def) {
    SetCenter(def.center);
    SetTrigger(def.trigger);
    SetReportsCollisions(def.reportsCollisions);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) {
        world->Register(*this);
    }
}

void Collider::OnDisable() {
    if (m_world != nullptr) {
        m_world->Unregister(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == m_trigger) {
        return;
    }
    // The pointer is held locally so that registering again does not depend on what Unregister
    // leaves in m_world.
    PhysicsWorld* world = m_world;
    if (world != nullptr) {
        world->Unregister(*this);
    }
    // The flag flips between the two calls, so the world removes the collider under its old role
    // and adds it under the new one.
    m_trigger = trigger;
    if (world != nullptr) {
        world->Register(*this);
    }
}

void Collider::SetReportsCollisions(bool report) {
    if (report == m_reportsCollisions) {
        return;
    }
    m_reportsCollisions = report;
    if (m_world != nullptr) {
        m_world->ReportingChanged(*this);
    }
}

void Collider::SetCenter(Vector3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error(Describe("collider") + ": the centre must be finite");
        return;
    }
    m_center = center;
    ShapeChanged();
}

RigidBody* Collider::AttachedBody() const {
    // The search climbs from the collider's own object, and a body outside the world does not stop
    // it: with a disabled body here and an enabled one on the parent, the parent's is returned.
    for (const SceneObject* object = &Object(); object != nullptr; object = object->Parent()) {
        for (RigidBody* body : object->GetComponents<RigidBody>()) {
            if (body->InWorld()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    if (m_world != nullptr) {
        m_world->ShapeChanged(*this);
    }
}

bool Collider::CheckDimension(std::string_view what, float value) const {
    // Infinity would pass the comparison alone, so finiteness is tested as well.
    if (std::isfinite(value) && value > 0.0f) {
        return true;
    }
    Log::Error(Describe("collider") + ": " + std::string(what) + " must be a positive finite number, not " +
               std::to_string(value));
    return false;
}

}  // namespace engine
