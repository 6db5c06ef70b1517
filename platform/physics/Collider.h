#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class PhysicsObject;
class PhysicsWorld;
class RigidBody;

enum class Axis { X, Y, Z };

// A collider's geometry in its object's own units, before the object's scale is applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    Vector3 size = Vector3::One();  // box: edge lengths
    float radius = 0.5f;            // sphere, capsule, cylinder
    float height = 2.0f;            // capsule (caps included) and cylinder, along `axis`
    Axis axis = Axis::Y;
};

// What a collider is made with, for one built in code:
// `AddComponent<BoxCollider>(ColliderDef{.size = {2, 1, 2}, .trigger = true})`. Each field means what its
// setter says, and a bad value is treated as the setter treats it; a shape reads only its own dimensions.
struct ColliderDef {
    Vector3 size = Vector3::One();  // box
    float radius = 0.5f;            // sphere, capsule, cylinder
    float height = 2.0f;            // capsule, cylinder
    Axis direction = Axis::Y;       // capsule, cylinder
    Vector3 center{};
    bool trigger = false;
    bool reportsCollisions = false;
};

// Base of the collider components. A collider joins the nearest enabled rigid body on its object or
// above it (several colliders make one compound body, filtered by the layer of the body's object);
// without one it is static. A trigger collider stands on its own: it follows its object, never
// touches anything and reports what overlaps it to the components of its object.
class Collider : public Component {
public:
    bool IsTrigger() const { return m_trigger; }
    // Switching re-enters the collider into the world: overlaps and contacts it had end without events.
    void SetTrigger(bool trigger);

    // When on, the components of this collider's object get OnCollisionEnter for this collider.
    bool ReportsCollisions() const { return m_reportsCollisions; }
    void SetReportsCollisions(bool report);

    // Offset of the shape from the object's origin, in the object's own units.
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);

    // The rigid body this collider moves with: the nearest one in the physics world on its object or
    // above it; null for a static collider.
    RigidBody* AttachedBody() const;

    virtual ColliderShape Shape() const = 0;

protected:
    explicit Collider(const ColliderDef& def);
    // For the shape setters of subclasses: the world rebuilds the shape before its next step.
    void ShapeChanged();
    // Logs and returns false unless `value` is a positive finite number.
    bool CheckDimension(std::string_view what, float value) const;

private:
    friend class PhysicsWorld;

    void OnEnable() final;
    void OnDisable() final;

    PhysicsWorld* m_world = nullptr;
    PhysicsObject* m_owner = nullptr;  // the collision object it is part of, once placed
    uint64_t m_serial = 0;             // non-zero while in a world; never reused
    Vector3 m_center{};
    bool m_trigger = false;
    bool m_reportsCollisions = false;
};

}  // namespace engine
