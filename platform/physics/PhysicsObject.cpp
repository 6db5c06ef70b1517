/*
 * Turns a set of colliders into one Bullet collision object and keeps it in step with the engine's
 * transforms. Build makes the shape and then the object around it, and the methods that reach into
 * the Bullet object need a build before them. Game-side moves are noticed by comparing stored
 * change stamps with the current ones, and fresh stamps are stored after the physics side has
 * written a transform itself. Moves, forces and sleep asked for by game code wait in a queue until
 * ApplyCommands.
 */
#include "platform/physics/PhysicsObject.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace engine {

namespace {
// The sphere swept for a fast body, as a share of its narrowest width: inside the body, so that it meets
// a wall no sooner than the body does.
constexpr btScalar kSweptSphereShare = 0.4f;

// The cast is unchecked: it holds only for an object made by BuildBody, so callers need the Body
// role and a finished build.
btRigidBody& AsBody(btCollisionObject& object) {
    return static_cast<btRigidBody&>(object);
}
}  // namespace

PhysicsObject::PhysicsObject(PhysicsRole role, SceneObject& anchor, RigidBody* body)
    : m_role(role), m_anchor(&anchor), m_transform(&anchor.GetTransform()), m_body(body) {}

PhysicsObject::~PhysicsObject() = default;

// Takes the baseline that FollowTransforms compares with later: the stamp tells that the transform
// changed, the scale whether the shape has to be made again.
PhysicsObject::Member PhysicsObject::Record(Collider& collider) const {
    const Transform& transform = collider.GetTransform();
    return {&collider, &collider.Object() == m_anchor, transform.ChangeStamp(), transform.LossyScale()};
}

void PhysicsObject::AddMember(Collider& collider) {
    m_members.push_back(Record(collider));
    // Only raised here and worked out afresh by Build. While it is set, MayHaveMoved stays true,
    // since the anchor's stamp is not relied on to show a child's own move.
    m_hasChildMembers = m_hasChildMembers || !m_members.back().onAnchor;
    if (collider.ReportsCollisions()) {
        ++m_reportingMembers;
    }
    MarkForBuild();
}

// Empties the slot instead of erasing it, because slot numbers match the compound's child indexes.
// With members A, B and C, removing B leaves C at index 2, where Bullet still reports it. An
// unknown collider changes nothing.
void PhysicsObject::RemoveMember(Collider& collider) {
    for (Member& member : m_members) {
        if (member.collider == &collider) {
            member.collider = nullptr;
            if (collider.ReportsCollisions()) {
                --m_reportingMembers;
            }
            MarkForBuild();
            return;
        }
    }
}

bool PhysicsObject::HasMembers() const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [](const Member& member) { return member.collider != nullptr; });
}

std::vector<Collider*> PhysicsObject::Members() const {
    std::vector<Collider*> members;
    for (const Member& member : m_members) {
        if (member.collider != nullptr) {
            members.push_back(member.collider);
        }
    }
    return members;
}

// Without a compound there is at most one shape, so the index is ignored. In a compound the
// children were added in slot order, so the index picks the slot, and anything out of range gives
// null.
Collider* PhysicsObject::MemberAt(int shapeIndex) const {
    if (!IsCompound()) {
        return m_members.empty() ? nullptr : m_members.front().collider;
    }
    if (shapeIndex < 0 || static_cast<size_t>(shapeIndex) >= m_members.size()) {
        return nullptr;
    }
    return m_members[static_cast<size_t>(shapeIndex)].collider;
}

void PhysicsObject::Build(ShapeCache& shapes) {
    // Read before the old collision object goes, so that a rebuilt body keeps moving.
    const Vector3 linear = m_body != nullptr ? m_body->Velocity() : Vector3{};
    const Vector3 angular = m_body != nullptr ? m_body->AngularVelocity() : Vector3{};
    std::erase_if(m_members, [](const Member& member) { return member.collider == nullptr; });
    m_hasChildMembers = false;
    for (Member& member : m_members) {
        member = Record(*member.collider);
        m_hasChildMembers = m_hasChildMembers || !member.onAnchor;
    }
    // Goes before BuildShape, which drops the shapes that the old collision object still points
    // at. The caller must already have taken that object out of the Bullet scene, as Refresh does.
    m_object.reset();
    BuildShape(shapes);
    if (m_role == PhysicsRole::Body) {
        BuildBody();
        if (!m_body->IsKinematic()) {
            SetLinearVelocity(linear);
            SetAngularVelocity(angular);
        }
    } else {
        BuildLone();
    }
    m_object->setUserPointer(this);
    m_anchorStamp = m_transform->ChangeStamp();
    m_layerStamp = m_anchor->LayerStamp();
    m_needsBuild = false;
    // Makes WriteBack store a dynamic body's pose at least once after a build, even if the body is
    // asleep by then.
    m_wasAwake = true;
}

void PhysicsObject::BuildShape(ShapeCache& shapes) {
    m_shapes.clear();
    m_compound.reset();
    for (const Member& member : m_members) {
        m_shapes.push_back(shapes.Get(member.collider->Shape(), member.scale));
    }
    // A lone object is placed at its collider's pose, centre included, so its shape can be used
    // directly. A body is placed at its anchor's pose, so a single collider centred at (0, 1, 0)
    // still needs a compound to carry the offset, and so does one on a child object. A body
    // without members gets an empty compound.
    const bool single =
        m_members.size() == 1 &&
        (m_role != PhysicsRole::Body ||
         (m_members.front().onAnchor && m_members.front().collider->Center() == Vector3::Zero()));
    if (single) {
        m_rootShape = m_shapes.front().get();
        return;
    }
    // A body's shapes sit relative to its object's origin, which is where Bullet keeps the body.
    m_compound = std::make_unique<btCompoundShape>();
    const Pose frame = WorldPose(*m_transform);
    // One child per slot, in slot order: MemberAt and the later child updates rely on the matching
    // index.
    for (size_t i = 0; i < m_members.size(); ++i) {
        m_compound->addChildShape(ToBullet(RelativePose(frame, ColliderPose(*m_members[i].collider))),
                                  m_shapes[i].get());
    }
    m_rootShape = m_compound.get();
}

void PhysicsObject::BuildBody() {
    const bool kinematic = m_body->IsKinematic();
    m_kinematic = kinematic;
    const btScalar mass = kinematic ? btScalar(0) : btScalar(m_body->Mass());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        m_rootShape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, m_rootShape, inertia);
    info.m_startWorldTransform = ToBullet(WorldPose(*m_transform));
    info.m_linearDamping = m_body->Drag();
    info.m_angularDamping = m_body->AngularDrag();
    info.m_friction = m_body->Friction();
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Always awake, so that it wakes whatever it touches when it moves.
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (!kinematic) {
        SweepWhenFast(*body);
    }
    if (!m_body->UseGravity()) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    m_object = std::move(body);
}

void PhysicsObject::SweepWhenFast(btRigidBody& body) const {
    // A body that moves more than its own width in a step is swept along the way, so that it stops at a
    // wall instead of ending the step beyond it. Slower, the contacts of the step hold it; sweeping those
    // too would cost more than it saves.
    btVector3 min;
    btVector3 max;
    m_rootShape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    // With bounds of 1 by 2 by 0.5 the narrowest width is 0.5, so sweeping starts when a step
    // moves the body more than 0.5, with a sphere of radius 0.2. The bounds are taken unrotated,
    // so the body's orientation makes no difference.
    const btScalar narrowest = std::min({size.x(), size.y(), size.z()});
    body.setCcdMotionThreshold(narrowest);
    body.setCcdSweptSphereRadius(kSweptSphereShare * narrowest);
}

// Needs exactly one member with its collider still present. Place adds that member, and Detach
// drops the whole object rather than emptying its slot.
void PhysicsObject::BuildLone() {
    const Collider& collider = *m_members.front().collider;
    std::unique_ptr<btCollisionObject> object;
    if (m_role == PhysicsRole::Trigger) {
        object = std::make_unique<btGhostObject>();
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Awake so that its overlaps with sleeping bodies are still computed every step.
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        object = std::make_unique<btCollisionObject>();
        // Asleep, so that Bullet never tests it against other sleeping objects.
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionShape(m_rootShape);
    object->setWorldTransform(ToBullet(ColliderPose(collider)));
    m_object = std::move(object);
}

void PhysicsObject::FollowTransforms(std::vector<Collider*>& strays) {
    const Transform& anchor = *m_transform;
    if (anchor.ChangeStamp() != m_anchorStamp) {
        m_anchorStamp = anchor.ChangeStamp();
        const Vector3 scale = anchor.LossyScale();
        // A shape is built for one scale, so a changed scale asks for a build where a changed pose
        // only needs a move.
        for (const Member& member : m_members) {
            if (member.collider != nullptr && member.onAnchor && member.scale != scale) {
                MarkForBuild();
                return;
            }
        }
        if (m_role == PhysicsRole::Body) {
            Teleport(WorldPose(anchor));
        } else {
            Collider& collider = *m_members.front().collider;
            // The object may have been moved under a body. The collider is then listed for
            // PlaceColliders, and until that runs it stays a static object at its new pose.
            if (m_role == PhysicsRole::Static && collider.AttachedBody() != nullptr) {
                strays.push_back(&collider);
            }
            Teleport(ColliderPose(collider));
        }
    }
    if (m_role != PhysicsRole::Body) {
        return;
    }
    const Pose frame = WorldPose(anchor);
    for (size_t i = 0; i < m_members.size(); ++i) {
        Member& member = m_members[i];
        if (member.collider == nullptr || member.onAnchor) {
            continue;
        }
        const Transform& own = member.collider->GetTransform();
        if (own.ChangeStamp() == member.stamp) {
            continue;
        }
        member.stamp = own.ChangeStamp();
        // Its shape stays in the compound until Place gives the collider to its new owner, which
        // marks this object for a build.
        if (member.collider->AttachedBody() != m_body) {
            strays.push_back(member.collider);
            continue;
        }
        if (own.LossyScale() != member.scale) {
            MarkForBuild();
            return;
        }
        // A member off the anchor rules out the single-shape case, so the compound exists here.
        // The pose is relative to the anchor, as in BuildShape.
        m_compound->updateChildTransform(static_cast<int>(i),
                                         ToBullet(RelativePose(frame, ColliderPose(*member.collider))));
        Wake();
    }
}

// Belongs after each WritePose from the physics side. Otherwise FollowTransforms would take that
// write for a move by game code, teleport the body and wake it, which would keep it from settling
// to sleep.
void PhysicsObject::RecordTransforms() {
    m_anchorStamp = m_transform->ChangeStamp();
    for (Member& member : m_members) {
        if (member.collider != nullptr && !member.onAnchor) {
            member.stamp = member.collider->GetTransform().ChangeStamp();
        }
    }
}

int PhysicsObject::Layer() const {
    return m_anchor->Layer();
}

bool PhysicsObject::TakeLayerChange() {
    if (m_anchor->LayerStamp() == m_layerStamp) {
        return false;
    }
    m_layerStamp = m_anchor->LayerStamp();
    return true;
}

Pose PhysicsObject::CurrentPose() const {
    return FromBullet(m_object->getWorldTransform());
}

void PhysicsObject::Teleport(const Pose& pose) {
    const btTransform transform = ToBullet(pose);
    m_object->setWorldTransform(transform);
    if (m_role != PhysicsRole::Body) {
        return;
    }
    // With the previous pose equal to the new one, a kinematic body gets no velocity from the jump.
    btRigidBody& body = AsBody(*m_object);
    body.setInterpolationWorldTransform(transform);
    body.updateInertiaTensor();
    Wake();
}

void PhysicsObject::SetKinematicTarget(const Pose& pose) {
    // Bullet derives the kinematic velocity from the previous pose to this one when it steps.
    m_object->setWorldTransform(ToBullet(pose));
    Wake();
}

bool PhysicsObject::IsAwake() const {
    return m_object->isActive();
}

// Lone objects keep the activation state BuildLone chose; a woken static object would be tested
// against sleeping ones.
void PhysicsObject::Wake() {
    if (m_role == PhysicsRole::Body) {
        m_object->activate(true);
    }
}

// A later call before the next step replaces an earlier one, whereas queued forces and
// accelerations add up.
void PhysicsObject::QueuePosition(Vector3 position) {
    m_queuedPosition = position;
    m_hasCommands = true;
}

void PhysicsObject::QueueRotation(Quaternion rotation) {
    m_queuedRotation = rotation;
    m_hasCommands = true;
}

void PhysicsObject::QueueForce(Vector3 force) {
    m_queuedForce += force;
    m_hasCommands = true;
}

void PhysicsObject::QueueAcceleration(Vector3 acceleration) {
    m_queuedAcceleration += acceleration;
    m_hasCommands = true;
}

void PhysicsObject::QueueSleep() {
    m_queuedSleep = true;
    m_hasCommands = true;
}

void PhysicsObject::ApplyCommands() {
    if (!m_hasCommands) {
        return;
    }
    m_hasCommands = false;
    if (m_queuedPosition || m_queuedRotation) {
        Pose target = CurrentPose();
        target.position = m_queuedPosition.value_or(target.position);
        target.rotation = m_queuedRotation.value_or(target.rotation);
        m_queuedPosition.reset();
        m_queuedRotation.reset();
        if (m_kinematic) {
            SetKinematicTarget(target);
        } else {
            Teleport(target);
        }
        // Now, so that triggers on the body's children follow it in this same step.
        WritePose(*m_transform, target);
        RecordTransforms();
    }
    // Acceleration becomes force through the mass: force (10, 0, 0) with acceleration (2, 0, 0) at
    // mass 3 gives (16, 0, 0). Both sums are emptied even for a kinematic body, which ignores
    // them.
    const Vector3 force = m_queuedForce + m_queuedAcceleration * m_body->Mass();
    m_queuedForce = Vector3::Zero();
    m_queuedAcceleration = Vector3::Zero();
    if (!m_kinematic && force != Vector3::Zero()) {
        ApplyForce(force);
    } else if (m_queuedSleep && !m_kinematic && InWorld()) {
        // A force in the same step wins over sleep. This has to come after the move above, because
        // Teleport wakes the body. The request is cleared below whether or not it was carried out.
        btRigidBody& body = AsBody(*m_object);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    }
    m_queuedSleep = false;
}

Vector3 PhysicsObject::LinearVelocity() const {
    return FromBullet(AsBody(*m_object).getLinearVelocity());
}

Vector3 PhysicsObject::AngularVelocity() const {
    return FromBullet(AsBody(*m_object).getAngularVelocity());
}

// Wakes the body because Bullet does not move a sleeping one, whatever its velocity.
void PhysicsObject::SetLinearVelocity(Vector3 velocity) {
    AsBody(*m_object).setLinearVelocity(ToBullet(velocity));
    Wake();
}

void PhysicsObject::SetAngularVelocity(Vector3 velocity) {
    AsBody(*m_object).setAngularVelocity(ToBullet(velocity));
    Wake();
}

void PhysicsObject::ApplyForce(Vector3 force) {
    AsBody(*m_object).applyCentralForce(ToBullet(force));
    Wake();
}

}  // namespace engine
