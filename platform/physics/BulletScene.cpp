#include "platform/physics/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsObject.h"

namespace engine {

namespace {
// A convex shape where it is in the world, the index of its collider within its object, and the radius
// of a ball round its origin that holds it, margin included.
struct ConvexPart {
    const btConvexShape* shape;
    btTransform pose;
    int index;
    btScalar reach;
};

PhysicsObject& OwnerOf(const btCollisionObject& object) {
    return *static_cast<PhysicsObject*>(object.getUserPointer());
}

bool IsTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

class PairFilter final : public btOverlapFilterCallback {
public:
    // While fast bodies are swept, only what stands still or is moved by game code can stop them: a
    // sweep against every cube in a pile would cost more than the rare cube that passes through another.
    bool sweeping = false;

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto& objectA = *static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto& objectB = *static_cast<const btCollisionObject*>(b->m_clientObject);
        const bool triggerA = IsTrigger(objectA);
        const bool triggerB = IsTrigger(objectB);
        if (triggerA || triggerB) {
            return triggerA != triggerB;
        }
        if (sweeping) {
            return objectA.isStaticOrKinematicObject() != objectB.isStaticOrKinematicObject();
        }
        return !objectA.isStaticOrKinematicObject() || !objectB.isStaticOrKinematicObject();
    }
};

// Triggers only need to know what overlaps them, which the step's contact generation would work out at
// great cost (penetration depths, manifolds) for every pair every step: their pairs are left out of it,
// and ForEachOverlap asks GJK the yes-or-no question instead.
void SkipTriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!IsTrigger(a) && !IsTrigger(b)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
}

btScalar ReachOf(const btConvexShape& shape) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    return btSqrt(std::max(min.length2(), max.length2()));
}

void AddConvexParts(const btCollisionShape& shape, const btTransform& pose, int index,
                    std::vector<ConvexPart>& parts) {
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            AddConvexParts(*compound.getChildShape(i), pose * compound.getChildTransform(i), i, parts);
        }
    } else if (shape.isConvex()) {
        const auto& convex = static_cast<const btConvexShape&>(shape);
        parts.push_back({&convex, pose, index < 0 ? 0 : index, ReachOf(convex)});
    }
}

// The quick answer for a box or upright cylinder `part` and the `other` part, before GJK: true when the
// other's origin lies inside it, false when the ball that holds the other lies wholly outside it; none for
// other shapes and whenever it cannot tell.
std::optional<bool> QuickAnswer(const ConvexPart& part, const ConvexPart& other) {
    const btVector3 local = part.pose.invXform(other.pose.getOrigin());
    const btScalar reach = other.reach;
    switch (part.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(part.shape)->getHalfExtentsWithMargin();
            const btVector3 away = local.absolute() - half;
            if (away.x() <= 0 && away.y() <= 0 && away.z() <= 0) {
                return true;
            }
            if (away.x() > reach || away.y() > reach || away.z() > reach) {
                return false;
            }
            return std::nullopt;
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto* cylinder = static_cast<const btCylinderShape*>(part.shape);
            if (cylinder->getUpAxis() != 1) {
                return std::nullopt;
            }
            const btVector3 half = cylinder->getHalfExtentsWithMargin();
            const btScalar across = local.x() * local.x() + local.z() * local.z();
            const btScalar high = btFabs(local.y());
            if (high <= half.y() && across <= half.x() * half.x()) {
                return true;
            }
            const btScalar reachAcross = half.x() + reach;
            if (high > half.y() + reach || across > reachAcross * reachAcross) {
                return false;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Whether the two shapes, margins included as Bullet's contacts count them, share any point.
bool Overlap(const ConvexPart& a, const ConvexPart& b) {
    // Most of what a trigger reports lies deep inside it, or well clear of it.
    if (const std::optional<bool> answer = QuickAnswer(a, b)) {
        return *answer;
    }
    if (const std::optional<bool> answer = QuickAnswer(b, a)) {
        return *answer;
    }
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = b.pose.getOrigin() - a.pose.getOrigin();
    if (!btGjkEpaSolver2::Distance(a.shape, a.pose, b.shape, b.pose, guess, results)) {
        return true;
    }
    return results.distance <= a.shape->getMargin() + b.shape->getMargin();
}

// Bullet's world, stepped once per fixed step, with what it does for fast and for waking bodies mended.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btCollisionDispatcher& dispatcher, btBroadphaseInterface& broadphase,
                  btConstraintSolver& solver, btCollisionConfiguration& configuration, PairFilter& filter)
        : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration), m_filter(filter) {}

    void StepOnce(btScalar seconds) {
        // No sub-steps: one call, one step, so that events line up with the engine's fixed steps.
        stepSimulation(seconds, 0);
        // Bullet keeps the contacts it predicts for fast bodies until the next step begins, by when a body
        // they name may be gone: they are let go as soon as the step has used them.
        releasePredictiveContacts();
    }

private:
    // The two places where Bullet sweeps fast bodies along their step.
    void createPredictiveContacts(btScalar seconds) override {
        Sweeping([&] { btDiscreteDynamicsWorld::createPredictiveContacts(seconds); });
    }
    void integrateTransforms(btScalar seconds) override {
        Sweeping([&] { btDiscreteDynamicsWorld::integrateTransforms(seconds); });
    }
    template <class Sweep>
    void Sweeping(Sweep sweep) {
        m_filter.sweeping = true;
        sweep();
        m_filter.sweeping = false;
    }

    // Bullet lets a body woken through the bodies it touches fall asleep again as soon as none of them is
    // awake, even one that has only just begun to fall: each must have been still long enough itself.
    void updateActivationState(btScalar seconds) override {
        btDiscreteDynamicsWorld::updateActivationState(seconds);
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.getActivationState() == WANTS_DEACTIVATION && !body.isKinematicObject() &&
                body.getDeactivationTime() < gDeactivationTime) {
                body.setActivationState(ACTIVE_TAG);
            }
        }
    }

    PairFilter& m_filter;
};

}  // namespace

struct BulletScene::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DynamicsWorld world{dispatcher, broadphase, solver, configuration, filter};
    btGhostPairCallback ghostPairs;
    std::vector<ConvexPart> triggerParts;
    std::vector<ConvexPart> otherParts;
};

BulletScene::BulletScene(Vector3 gravity) : m_parts(std::make_unique<Parts>()) {
    m_parts->world.setGravity(ToBullet(gravity));
    btOverlappingPairCache& pairs = *m_parts->broadphase.getOverlappingPairCache();
    pairs.setInternalGhostPairCallback(&m_parts->ghostPairs);
    pairs.setOverlapFilterCallback(&m_parts->filter);
    m_parts->dispatcher.setNearCallback(SkipTriggerPairs);
    // Bounds are worked out again each step for what moves only; static colliders that game code moves
    // are updated by UpdateBounds.
    m_parts->world.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() = default;

void BulletScene::Insert(PhysicsObject& object, uint32_t group, uint32_t mask) {
    btCollisionObject& bullet = object.Bullet();
    const int bulletGroup = static_cast<int>(group);
    const int bulletMask = static_cast<int>(mask);
    if (object.Role() == PhysicsRole::Body) {
        m_parts->world.addRigidBody(&static_cast<btRigidBody&>(bullet), bulletGroup, bulletMask);
    } else {
        m_parts->world.addCollisionObject(&bullet, bulletGroup, bulletMask);
    }
    object.SetInWorld(true);
    object.Wake();
}

void BulletScene::Remove(PhysicsObject& object) {
    btCollisionObject& bullet = object.Bullet();
    // What touches it wakes: a cube resting on a removed one falls. Only what touches it: a level put in
    // place of another, at rest where the old one was, sleeps on.
    btCollisionDispatcher& dispatcher = m_parts->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        if (manifold.getBody0() == &bullet) {
            const_cast<btCollisionObject*>(manifold.getBody1())->activate();
        } else if (manifold.getBody1() == &bullet) {
            const_cast<btCollisionObject*>(manifold.getBody0())->activate();
        }
    }
    m_parts->world.removeCollisionObject(&bullet);
    object.SetInWorld(false);
}

void BulletScene::UpdateBounds(PhysicsObject& object) {
    if (object.InWorld()) {
        m_parts->world.updateSingleAabb(&object.Bullet());
    }
}

void BulletScene::Step(float seconds) {
    m_parts->world.StepOnce(seconds);
}

void BulletScene::ForEachOverlap(PhysicsObject& trigger, const std::function<void(Collider& other)>& visit) {
    auto& ghost = static_cast<btGhostObject&>(trigger.Bullet());
    std::vector<ConvexPart>& triggerParts = m_parts->triggerParts;
    std::vector<ConvexPart>& otherParts = m_parts->otherParts;
    triggerParts.clear();
    AddConvexParts(*ghost.getCollisionShape(), ghost.getWorldTransform(), -1, triggerParts);
    for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
        const btCollisionObject& other = *ghost.getOverlappingObject(i);
        otherParts.clear();
        AddConvexParts(*other.getCollisionShape(), other.getWorldTransform(), -1, otherParts);
        const PhysicsObject& owner = OwnerOf(other);
        for (const ConvexPart& part : otherParts) {
            const bool touches = std::any_of(triggerParts.begin(), triggerParts.end(),
                                             [&](const ConvexPart& mine) { return Overlap(mine, part); });
            if (touches) {
                if (Collider* collider = owner.MemberAt(part.index)) {
                    visit(*collider);
                }
            }
        }
    }
}

void BulletScene::ForEachContact(
    const std::function<void(Collider& a, Collider& b, Vector3 point, Vector3 normal)>& visit) {
    btCollisionDispatcher& dispatcher = m_parts->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0 || IsTrigger(*manifold.getBody0()) ||
            IsTrigger(*manifold.getBody1())) {
            continue;
        }
        const PhysicsObject& ownerA = OwnerOf(*manifold.getBody0());
        const PhysicsObject& ownerB = OwnerOf(*manifold.getBody1());
        if (!ownerA.HasReportingMember() && !ownerB.HasReportingMember()) {
            continue;
        }
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* a = ownerA.MemberAt(point.m_index0);
            Collider* b = ownerB.MemberAt(point.m_index1);
            if (a != nullptr && b != nullptr) {
                visit(*a, *b, FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB));
            }
        }
    }
}

}  // namespace engine
