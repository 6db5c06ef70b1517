#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class PhysicsObject;
class PhysicsWorld;

enum class ForceMode {
    Force,         // the change of velocity it causes depends on the body's mass
    Acceleration,  // the same change of velocity whatever the mass
};

// What a body is made with, for one built in code: `AddComponent<RigidBody>(RigidBodyDef{.kinematic =
// true})`. Each field means what its setter says, and a bad value is treated as the setter treats it.
struct RigidBodyDef {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float friction = 0.5f;
    bool useGravity = true;
    bool kinematic = false;
    bool startsAsleep = false;
};

// Makes its object move under physics, with the colliders on the object and below it as its shape.
// A dynamic body is moved by the simulation and its pose is written to the transform after every
// step; a kinematic one moves only when told to and pushes dynamic bodies in its way. Writing the
// transform places the body there at the next step: a jump, which gives a kinematic body no velocity
// and leaves a dynamic one its own.
class RigidBody final : public Component {
public:
    static constexpr float kDefaultMass = RigidBodyDef{}.mass;
    static constexpr float kDefaultAngularDrag = RigidBodyDef{}.angularDrag;
    static constexpr float kDefaultFriction = RigidBodyDef{}.friction;

    explicit RigidBody(const RigidBodyDef& def = {});

    float Mass() const { return m_mass; }
    // A mass that is not a positive finite number is logged and ignored.
    void SetMass(float mass);
    // Fraction of the velocity lost per second, 0 to 1; values outside are clamped.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    // Of the body's surfaces, 0 to 1; values outside are clamped. Two touching bodies slide with the
    // product of theirs, so a body of 0 never holds anything by friction.
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    // A body that starts asleep lies still from its first step in a world until something touches it or
    // a force or a move wakes it: for objects placed at rest, which then cost nothing until disturbed.
    // Setting it matters only before that first step.
    bool StartsAsleep() const { return m_startsAsleep; }
    void SetStartsAsleep(bool asleep);
    // Whether the simulation has put the body to rest; false while it is not in a world.
    bool IsSleeping() const;
    // Takes effect at the next step.
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic);

    // World units per second; angular velocity in radians per second about each world axis.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // Applied in the next step. A kinematic body travels there during that step, pushing dynamic bodies
    // on its way; a dynamic one is put there and keeps its velocity. Ignored while not in a world.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Accumulates until the next step, which applies it for the step's duration. A kinematic body
    // ignores forces, and so does one not in a world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // Enabled on an active object while a physics world runs.
    bool InWorld() const { return m_world != nullptr; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void SettingsChanged();

    PhysicsWorld* m_world = nullptr;
    PhysicsObject* m_physics = nullptr;
    float m_mass = kDefaultMass;
    float m_drag = RigidBodyDef{}.drag;
    float m_angularDrag = kDefaultAngularDrag;
    float m_friction = kDefaultFriction;
    bool m_useGravity = RigidBodyDef{}.useGravity;
    bool m_kinematic = RigidBodyDef{}.kinematic;
    bool m_startsAsleep = RigidBodyDef{}.startsAsleep;
    // Used while the body is not in the simulation.
    Vector3 m_velocity{};
    Vector3 m_angularVelocity{};
};

}  // namespace engine
