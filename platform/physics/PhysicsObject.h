#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/PhysicsPose.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

enum class PhysicsRole { Body, Static, Trigger };

// One collision object of the simulation and the colliders it is made of: a rigid body with every
// collider that joined it, or a single static or trigger collider. The physics world owns it; its
// anchor is the object whose transform it follows.
class PhysicsObject {
public:
    PhysicsObject(PhysicsRole role, SceneObject& anchor, RigidBody* body);
    ~PhysicsObject();
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;

    PhysicsRole Role() const { return m_role; }
    SceneObject& Anchor() const { return *m_anchor; }
    RigidBody* Body() const { return m_body; }

    void AddMember(Collider& collider);
    // The slot stays empty until the next build, so that contact points naming it read as nobody.
    void RemoveMember(Collider& collider);
    bool HasMembers() const;
    // Every collider still in it, in order.
    std::vector<Collider*> Members() const;
    // The collider behind a contact point's child-shape index; null for a slot whose collider left.
    Collider* MemberAt(int shapeIndex) const;
    bool HasReportingMember() const { return m_reportingMembers > 0; }
    void MemberReportingChanged(bool reports) { m_reportingMembers += reports ? 1 : -1; }

    // Shape and collision object are made afresh from the members and the current transforms at the
    // next build; a rebuilt body keeps its velocities.
    void MarkForBuild() { m_needsBuild = true; }
    bool NeedsBuild() const { return m_needsBuild; }
    void Build();
    bool IsBuilt() const { return m_object != nullptr; }
    btCollisionObject& Bullet() const { return *m_object; }
    bool InWorld() const { return m_inWorld; }
    void SetInWorld(bool inWorld) { m_inWorld = inWorld; }

    // Takes in changes game code made to the transforms since the last look: a moved anchor places
    // the object there without velocity, a moved member object moves its part of a compound, and a
    // scale change asks for a build. Colliders that were moved to under another body (or out from
    // under this one) are added to `strays`, to be placed again.
    void FollowTransforms(std::vector<Collider*>& strays);
    // Remembers the transforms as they are now, after the physics layer wrote them itself.
    void RecordTransforms();
    // The anchor's layer, and whether it changed since the last call.
    int Layer() const;
    bool TakeLayerChange();

    Pose CurrentPose() const;
    // Placed there at once, keeping velocities.
    void Teleport(const Pose& pose);
    // Kinematic body only: it travels there during the next step.
    void SetKinematicTarget(const Pose& pose);
    bool IsAwake() const;
    void Wake();
    // After a step: whether the body was awake at the previous write-back.
    bool WasAwake() const { return m_wasAwake; }
    void SetWasAwake(bool awake) { m_wasAwake = awake; }

    Vector3 LinearVelocity() const;
    Vector3 AngularVelocity() const;
    void SetLinearVelocity(Vector3 velocity);
    void SetAngularVelocity(Vector3 velocity);
    void ApplyForce(Vector3 force);

private:
    struct Member {
        Collider* collider;
        uint32_t stamp;  // of the member's own transform; unused for a member on the anchor
        Vector3 scale;   // world scale its shape was built at
    };

    bool IsCompound() const { return m_compound != nullptr; }
    bool OnAnchor(const Member& member) const;
    void BuildShape();
    void BuildBody();
    void BuildLone();
    Member Record(Collider& collider) const;

    PhysicsRole m_role;
    SceneObject* m_anchor;
    RigidBody* m_body;
    std::vector<Member> m_members;  // null colliders where one left since the last build
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    btCollisionShape* m_rootShape = nullptr;
    btCompoundShape* m_compound = nullptr;  // the root shape when it is a compound
    std::unique_ptr<btCollisionObject> m_object;
    uint32_t m_anchorStamp = 0;
    uint32_t m_layerStamp = 0;
    int m_reportingMembers = 0;
    bool m_needsBuild = true;
    bool m_inWorld = false;
    bool m_wasAwake = true;
};

}  // namespace engine
