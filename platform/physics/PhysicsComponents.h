#pragma once

namespace engine {

class ComponentRegistry;

// Registers the rigid body and the collider types under their template names ("RigidBody",
// "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider").
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
