#include "platform/physics/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsObject.h"

namespace engine {

namespace {
// How far around a removed object bodies are woken: about Bullet's contact breaking distance.
constexpr btScalar kWakeMargin = 0.05f;

PhysicsObject& OwnerOf(const btCollisionObject& object) {
    return *static_cast<PhysicsObject*>(object.getUserPointer());
}

bool IsTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

class PairFilter final : public btOverlapFilterCallback {
public:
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
        return !objectA.isStaticOrKinematicObject() || !objectB.isStaticOrKinematicObject();
    }
};

class WakeCallback final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
        return true;
    }
};
}  // namespace

struct BulletScene::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btGhostPairCallback ghostPairs;
    PairFilter filter;
    btManifoldArray manifolds;
};

BulletScene::BulletScene(Vector3 gravity) : m_parts(std::make_unique<Parts>()) {
    m_parts->world.setGravity(ToBullet(gravity));
    btOverlappingPairCache& pairs = *m_parts->broadphase.getOverlappingPairCache();
    pairs.setInternalGhostPairCallback(&m_parts->ghostPairs);
    pairs.setOverlapFilterCallback(&m_parts->filter);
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
    btVector3 low;
    btVector3 high;
    bullet.getCollisionShape()->getAabb(bullet.getWorldTransform(), low, high);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    WakeCallback wake;
    m_parts->broadphase.aabbTest(low - margin, high + margin, wake);
    m_parts->world.removeCollisionObject(&bullet);
    object.SetInWorld(false);
}

void BulletScene::Step(float seconds) {
    // No sub-steps: one call, one step, so that events line up with the engine's fixed steps.
    m_parts->world.stepSimulation(seconds, 0);
}

void BulletScene::ForEachOverlap(PhysicsObject& trigger, const std::function<void(Collider& other)>& visit) {
    auto& ghost = static_cast<btGhostObject&>(trigger.Bullet());
    btOverlappingPairCache& pairs = *m_parts->world.getPairCache();
    btManifoldArray& manifolds = m_parts->manifolds;
    for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
        btCollisionObject& other = *ghost.getOverlappingObject(i);
        const btBroadphasePair* pair =
            pairs.findPair(ghost.getBroadphaseHandle(), other.getBroadphaseHandle());
        if (pair == nullptr || pair->m_algorithm == nullptr) {
            continue;
        }
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        const PhysicsObject& owner = OwnerOf(other);
        for (int m = 0; m < manifolds.size(); ++m) {
            const btPersistentManifold& manifold = *manifolds[m];
            const bool ghostFirst = manifold.getBody0() == &ghost;
            // All points of one manifold lie on the same pair of shapes: the first penetrating one tells.
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                if (point.getDistance() <= 0) {
                    if (Collider* collider = owner.MemberAt(ghostFirst ? point.m_index1 : point.m_index0)) {
                        visit(*collider);
                    }
                    break;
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
