/*
 * Holds a rigid body's settings and passes changes to the simulation through two pointers.
 * Settings such as mass and drag are stored here and announced to m_world, while velocities, moves
 * and forces go straight to m_physics. Either pointer may be null: settings and velocities are
 * then kept in the fields, but moves and forces are dropped.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Before the body is on an object and in a world, so the setters only check and store.
RigidBody::RigidBody(const RigidBodyDef& def) {
    SetMass(def.mass);
    SetDrag(def.drag);
    SetAngularDrag(def.angularDrag);
    SetFriction(def.friction);
    SetUseGravity(def.useGravity);
    SetKinematic(def.kinematic);
    SetStartsAsleep(def.startsAsleep);
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(GetEngine())) {
        world->Register(*this);
    }
}

void RigidBody::OnDisable() {
    if (m_world != nullptr) {
        m_world->Unregister(*this);
    }
}

void RigidBody::SettingsChanged() {
    if (m_world != nullptr) {
        m_world->SettingsChanged(*this);
    }
}

void RigidBody::SetMass(float mass) {
    // A rejected mass leaves the previous one in place, so a body constructed with a bad mass
    // keeps the default.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error(Describe("rigid body") + ": mass must be a positive finite number, not " +
                   std::to_string(mass));
        return;
    }
    if (mass != m_mass) {
        m_mass = mass;
        SettingsChanged();
    }
}

void RigidBody::SetDrag(float drag) {
    // The clamped value is what gets compared, so setting 1.5 on a body already at 1 changes
    // nothing and does not notify the world.
    if (Clamp01(drag) != m_drag) {
        m_drag = Clamp01(drag);
        SettingsChanged();
    }
}

void RigidBody::SetAngularDrag(float drag) {
    if (Clamp01(drag) != m_angularDrag) {
        m_angularDrag = Clamp01(drag);
        SettingsChanged();
    }
}

void RigidBody::SetFriction(float friction) {
    if (Clamp01(friction) != m_friction) {
        m_friction = Clamp01(friction);
        SettingsChanged();
    }
}

void RigidBody::SetStartsAsleep(bool asleep) {
    m_startsAsleep = asleep;
    // Sleep is queued only for a physics object that has not entered the simulation yet. Without a
    // physics object just the flag is stored, and on a body already simulated the call does not
    // put it to rest.
    if (asleep && m_physics != nullptr && !m_physics->InWorld()) {
        m_physics->QueueSleep();
    }
}

bool RigidBody::IsSleeping() const {
    return m_physics != nullptr && m_physics->InWorld() && !m_physics->IsAwake();
}

void RigidBody::SetUseGravity(bool use) {
    if (use != m_useGravity) {
        m_useGravity = use;
        SettingsChanged();
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic != m_kinematic) {
        m_kinematic = kinematic;
        SettingsChanged();
    }
}

Vector3 RigidBody::Velocity() const {
    // Once the object is built the simulation owns the velocity, and m_velocity holds only the
    // last value set here, not what the steps have made of it since.
    return m_physics != nullptr && m_physics->IsBuilt() ? m_physics->LinearVelocity() : m_velocity;
}

void RigidBody::SetVelocity(Vector3 velocity) {
    // Stored even when the object is built, so the field always has the last requested value.
    m_velocity = velocity;
    if (m_physics != nullptr && m_physics->IsBuilt()) {
        m_physics->SetLinearVelocity(velocity);
    }
}

Vector3 RigidBody::AngularVelocity() const {
    return m_physics != nullptr && m_physics->IsBuilt() ? m_physics->AngularVelocity() : m_angularVelocity;
}

void RigidBody::SetAngularVelocity(Vector3 velocity) {
    m_angularVelocity = velocity;
    if (m_physics != nullptr && m_physics->IsBuilt()) {
        m_physics->SetAngularVelocity(velocity);
    }
}

void RigidBody::MovePosition(Vector3 position) {
    // Unlike a velocity, a move made without a physics object is not remembered for later.
    if (m_physics != nullptr) {
        m_physics->QueuePosition(position);
    }
}

void RigidBody::MoveRotation(Quaternion rotation) {
    if (m_physics != nullptr) {
        // Normalized here so that the queue receives a pure rotation, whatever length the caller's
        // quaternion has.
        m_physics->QueueRotation(rotation.Normalized());
    }
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    if (m_physics == nullptr) {
        return;
    }
    if (mode == ForceMode::Acceleration) {
        m_physics->QueueAcceleration(force);
    } else {
        m_physics->QueueForce(force);
    }
}

}  // namespace engine
