#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsPose.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class RigidBody;
class ShapeCache;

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
    Transform& AnchorTransform() const { return *m_transform; }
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
    void Build(ShapeCache& shapes);
    bool IsBuilt() const { return m_object != nullptr; }
    // As built: a body switched at run time changes at its next build.
    bool IsKinematic() const { return m_kinematic; }
    btCollisionObject& Bullet() const { return *m_object; }
    bool InWorld() const { return m_inWorld; }
    void SetInWorld(bool inWorld) { m_inWorld = inWorld; }

    // Takes in changes game code made to the transforms since the last look: a moved anchor places
    // the object there without velocity, a moved member object moves its part of a compound, and a
    // scale change asks for a build. Colliders that were moved to under another body (or out from
    // under this one) are added to `strays`, to be placed again.
    void FollowTransforms(std::vector<Collider*>& strays);
    // False when nothing FollowTransforms or TakeLayerChange would look at has changed: the common
    // case, checked for every object in every step.
    bool MayHaveMoved() const {
        return m_transform->ChangeStamp() != m_anchorStamp || m_hasChildMembers ||
               m_anchor->LayerStamp() != m_layerStamp;
    }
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

    // Body only: moves and forces queued by game code, applied by ApplyCommands before the step.
    void QueuePosition(Vector3 position);
    void QueueRotation(Quaternion rotation);
    void QueueForce(Vector3 force);
    void QueueAcceleration(Vector3 acceleration);
    // Puts the body to sleep, still, once it is in the world, unless a force is applied in that step.
    void QueueSleep();
    void ApplyCommands();

    Vector3 LinearVelocity() const;
    Vector3 AngularVelocity() const;
    void SetLinearVelocity(Vector3 velocity);
    void SetAngularVelocity(Vector3 velocity);
    void ApplyForce(Vector3 force);

private:
    struct Member {
        Collider* collider;
        bool onAnchor;   // on the anchor itself rather than on an object below it
        uint32_t stamp;  // of the member's own transform; unused for a member on the anchor
        Vector3 scale;   // world scale its shape was built at
    };

    bool IsCompound() const { return m_compound != nullptr; }
    void BuildShape(ShapeCache& shapes);
    void BuildBody();
    void SweepWhenFast(btRigidBody& body) const;
    void BuildLone();
    Member Record(Collider& collider) const;

    PhysicsRole m_role;
    SceneObject* m_anchor;
    Transform* m_transform;  // the anchor's, read every step
    RigidBody* m_body;
    std::vector<Member> m_members;  // null colliders where one left since the last build
    std::vector<std::shared_ptr<btCollisionShape>> m_shapes;  // the members', in order
    std::unique_ptr<btCompoundShape> m_compound;              // when there is not exactly one shape
    btCollisionShape* m_rootShape = nullptr;
    std::unique_ptr<btCollisionObject> m_object;
    std::optional<Vector3> m_queuedPosition;
    std::optional<Quaternion> m_queuedRotation;
    Vector3 m_queuedForce{};
    Vector3 m_queuedAcceleration{};
    bool m_queuedSleep = false;
    bool m_hasCommands = false;
    bool m_hasChildMembers = false;
    bool m_kinematic = false;
    uint32_t m_anchorStamp = 0;
    uint32_t m_layerStamp = 0;
    int m_reportingMembers = 0;
    bool m_needsBuild = true;
    bool m_inWorld = false;
    bool m_wasAwake = true;
};

}  // namespace engine
