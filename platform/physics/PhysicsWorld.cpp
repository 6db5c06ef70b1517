/*
 * Runs an engine's physics step by step and keeps track of which collision object each collider
 * belongs to. Registering only queues colliders and bodies; the next OnFixedStep places them,
 * brings the objects in line with transforms, layers and commands, steps Bullet, writes poses back
 * and delivers events last. Colliders, bodies and physics objects are linked by raw pointers, so
 * whatever takes one of them out has to clear the links to it. A serial names a collider for one
 * stay in the world, which lets events and pair trackers tell a collider that left and came back
 * from the one they knew.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/ComponentHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Hook.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/RigidBody.h"

namespace engine {

namespace {
struct PhysicsEvent {
    Hook hook;
    ColliderPair pair;  // first: the collider whose object receives the event
};

Hook TriggerHookFor(PairChange change) {
    switch (change) {
        case PairChange::Began:
            return Hook::TriggerEnter;
        case PairChange::Continued:
            return Hook::TriggerStay;
        case PairChange::Ended:
            break;
    }
    return Hook::TriggerExit;
}

// Kept in creation order, so that Of can search from the back for the newest.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

// Destroys the object but keeps its empty slot, so that the other positions in the list hold. The
// caller sets needsCompaction and must not use the target afterwards.
template <class T>
void ClearSlot(std::vector<std::unique_ptr<T>>& slots, const T* target) {
    const auto found = std::find_if(slots.begin(), slots.end(), [target](const std::unique_ptr<T>& slot) {
        return slot.get() == target;
    });
    if (found != slots.end()) {
        found->reset();
    }
}
}  // namespace

struct PhysicsWorld::State {
    explicit State(const PhysicsSettings& settings)
        : gravity(settings.gravity), layers(settings.layers), bullet(settings.gravity) {}

    Vector3 gravity;
    LayerMatrix layers;
    // Declared before the objects so that it is still there while they go.
    BulletScene bullet;
    ShapeCache shapes;
    // Null slots where an object left, until the next step compacts them (keeping the order).
    std::vector<std::unique_ptr<PhysicsObject>> bodies;
    std::vector<std::unique_ptr<PhysicsObject>> loneObjects;  // static and trigger colliders
    std::vector<RigidBody*> newBodies;
    // Registered colliders without an owner; the pointers are raw, so Unregister has to take a
    // leaving collider out.
    std::vector<Collider*> unplaced;
    // Listed by FollowTransforms while their present owner still holds them.
    std::vector<Collider*> strays;
    PairTracker triggerPairs;
    PairTracker contactPairs;
    std::vector<ColliderPair> gathered;
    std::vector<PhysicsEvent> events;
    // Zero stands for a collider that is not registered, so the first one gets 1.
    uint64_t lastSerial = 0;
    // While this is zero and no contact pair is remembered, GatherEvents skips the contacts.
    int reportingColliders = 0;
    bool refilterAll = false;
    bool needsCompaction = false;
};

PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsSettings& settings)
    : m_engine(&engine), m_state(std::make_unique<State>(settings)) {
    // Asked before this world joins the list, or it would find itself.
    if (Of(engine) != nullptr) {
        Log::Error("a second physics world was created for one engine; the newest one is used");
    }
    Worlds().push_back(this);
    engine.AddSystem(*this);
    TakeInExisting();
}

PhysicsWorld::~PhysicsWorld() {
    m_engine->RemoveSystem(*this);
    std::erase(Worlds(), this);
    // Colliders and bodies can outlive the world, so their pointers into it are cleared before the
    // state goes.
    State& s = *m_state;
    auto release = [&](std::vector<std::unique_ptr<PhysicsObject>>& objects) {
        for (const auto& object : objects) {
            if (object == nullptr) {
                continue;
            }
            if (object->InWorld()) {
                s.bullet.Remove(*object);
            }
            for (Collider* member : object->Members()) {
                member->m_world = nullptr;
                member->m_owner = nullptr;
                member->m_serial = 0;
            }
            if (RigidBody* body = object->Body()) {
                body->m_world = nullptr;
                body->m_physics = nullptr;
            }
        }
    };
    release(s.bodies);
    release(s.loneObjects);
    // These have no owner, so the release of the objects above did not reach them.
    for (Collider* collider : s.unplaced) {
        collider->m_world = nullptr;
        collider->m_serial = 0;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    const auto& worlds = Worlds();
    const auto found = std::find_if(worlds.rbegin(), worlds.rend(),
                                    [&](const PhysicsWorld* world) { return world->m_engine == &engine; });
    return found != worlds.rend() ? *found : nullptr;
}

Vector3 PhysicsWorld::Gravity() const {
    return m_state->gravity;
}

const LayerMatrix& PhysicsWorld::Layers() const {
    return m_state->layers;
}

// Unchanged layers cost nothing, while a change takes every object out of Bullet and in again at
// the next step.
void PhysicsWorld::SetLayers(const LayerMatrix& layers) {
    if (layers != m_state->layers) {
        m_state->layers = layers;
        m_state->refilterAll = true;
    }
}

std::vector<RigidBody*> PhysicsWorld::Bodies() const {
    std::vector<RigidBody*> bodies;
    for (const auto& object : m_state->bodies) {
        if (object != nullptr) {
            bodies.push_back(object->Body());
        }
    }
    return bodies;
}

RigidBody* PhysicsWorld::BodyOf(const SceneObject& object) const {
    for (RigidBody* body : object.GetComponents<RigidBody>()) {
        if (body->m_world == this) {
            return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::TakeInExisting() {
    for (const auto& root : m_engine->GetScene().Roots()) {
        for (RigidBody* body : root->GetComponentsInChildren<RigidBody>()) {
            if (body->Enabled()) {
                Register(*body);
            }
        }
        for (Collider* collider : root->GetComponentsInChildren<Collider>()) {
            if (collider->Enabled()) {
                Register(*collider);
            }
        }
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_world != nullptr) {
        return;
    }
    State& s = *m_state;
    collider.m_world = this;
    // A new number each time: a collider that leaves as 5 and returns as 9 no longer matches
    // events or pairs recorded for 5.
    collider.m_serial = ++s.lastSerial;
    collider.m_owner = nullptr;
    s.unplaced.push_back(&collider);
    if (collider.m_reportsCollisions) {
        ++s.reportingColliders;
    }
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.m_world != this) {
        return;
    }
    State& s = *m_state;
    Detach(collider);
    std::erase(s.unplaced, &collider);
    std::erase(s.strays, &collider);
    // Gone without exit events: nothing may name it after this.
    s.triggerPairs.Forget(collider.m_serial);
    s.contactPairs.Forget(collider.m_serial);
    if (collider.m_reportsCollisions) {
        --s.reportingColliders;
    }
    // Cleared last, because the trackers above are told to forget the collider by its serial. With
    // the serial at zero, DeliverEvents also skips events still waiting that name this collider.
    collider.m_world = nullptr;
    collider.m_serial = 0;
}

void PhysicsWorld::Register(RigidBody& body) {
    if (body.m_world != nullptr) {
        return;
    }
    State& s = *m_state;
    body.m_world = this;
    auto object = std::make_unique<PhysicsObject>(PhysicsRole::Body, body.Object(), &body);
    if (body.StartsAsleep()) {
        // Nothing is built yet, so the request waits in the queue until ApplyCommands runs with
        // the body in Bullet.
        object->QueueSleep();
    }
    body.m_physics = object.get();
    s.bodies.push_back(std::move(object));
    s.newBodies.push_back(&body);
}

void PhysicsWorld::Unregister(RigidBody& body) {
    if (body.m_world != this) {
        return;
    }
    State& s = *m_state;
    PhysicsObject& object = *body.m_physics;
    // The velocities live in the Bullet object, which is about to go, so they are handed back to
    // the component.
    if (object.IsBuilt()) {
        body.m_velocity = object.LinearVelocity();
        body.m_angularVelocity = object.AngularVelocity();
    }
    if (object.InWorld()) {
        s.bullet.Remove(object);
    }
    // Its colliders stay; they become static or join a body further up at the next step.
    for (Collider* member : object.Members()) {
        member->m_owner = nullptr;
        s.unplaced.push_back(member);
    }
    std::erase(s.newBodies, &body);
    body.m_world = nullptr;
    body.m_physics = nullptr;
    ClearSlot(s.bodies, &object);
    s.needsCompaction = true;
}

// A collider without an owner needs nothing: it is yet to be placed, and its object will be built
// from the shape it has then.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider.m_owner != nullptr) {
        collider.m_owner->MarkForBuild();
    }
}

// Expects the flag to be switched already, and one call per switch, since both counts move by one
// each time.
void PhysicsWorld::ReportingChanged(Collider& collider) {
    m_state->reportingColliders += collider.m_reportsCollisions ? 1 : -1;
    if (collider.m_owner != nullptr) {
        collider.m_owner->MemberReportingChanged(collider.m_reportsCollisions);
    }
}

// Only for a registered body: m_physics is used without a check.
void PhysicsWorld::SettingsChanged(RigidBody& body) {
    body.m_physics->MarkForBuild();
}

// A body merely loses a member and is rebuilt later. A lone object exists for its one collider and
// goes with it, leaving Bullet first so that no pointer to it stays there.
void PhysicsWorld::Detach(Collider& collider) {
    PhysicsObject* owner = collider.m_owner;
    if (owner == nullptr) {
        return;
    }
    collider.m_owner = nullptr;
    if (owner->Role() == PhysicsRole::Body) {
        owner->RemoveMember(collider);
        return;
    }
    if (owner->InWorld()) {
        m_state->bullet.Remove(*owner);
    }
    ClearSlot(m_state->loneObjects, owner);
    m_state->needsCompaction = true;
}

// Triggers do not join a body. A collider whose body has no physics object finds no target and
// gets an object of its own, like one without a body.
void PhysicsWorld::Place(Collider& collider) {
    RigidBody* body = collider.m_trigger ? nullptr : collider.AttachedBody();
    PhysicsObject* target = body != nullptr ? body->m_physics : nullptr;
    PhysicsObject* owner = collider.m_owner;
    // Already in the right body, or on its own with no body wanted. This lets a collider come up
    // twice in one pass, as when both it and the body above it are new.
    if (owner != nullptr && (owner == target || (target == nullptr && owner->Role() != PhysicsRole::Body))) {
        return;
    }
    Detach(collider);
    if (target != nullptr) {
        target->AddMember(collider);
        collider.m_owner = target;
        return;
    }
    const PhysicsRole role = collider.m_trigger ? PhysicsRole::Trigger : PhysicsRole::Static;
    auto object = std::make_unique<PhysicsObject>(role, collider.Object(), nullptr);
    object->AddMember(collider);
    collider.m_owner = object.get();
    m_state->loneObjects.push_back(std::move(object));
}

void PhysicsWorld::PlaceColliders() {
    State& s = *m_state;
    // A new body takes the colliders below it, from the static world or from a body further up.
    for (RigidBody* body : s.newBodies) {
        for (Collider* collider : body->Object().GetComponentsInChildren<Collider>()) {
            if (collider->m_world == this && !collider->m_trigger) {
                Place(*collider);
            }
        }
    }
    s.newBodies.clear();
    // Strays found by the previous step's syncs are placed here, so a collider moved under another
    // body changes owner one step after the move is noticed.
    s.unplaced.insert(s.unplaced.end(), s.strays.begin(), s.strays.end());
    s.strays.clear();
    const std::vector<Collider*> unplaced = std::move(s.unplaced);
    s.unplaced.clear();
    for (Collider* collider : unplaced) {
        Place(*collider);
    }
}

void PhysicsWorld::Refresh(PhysicsObject& object) {
    State& s = *m_state;
    if (!object.NeedsBuild() && !s.refilterAll && !object.MayHaveMoved()) {
        return;
    }
    if (!object.NeedsBuild()) {
        object.FollowTransforms(s.strays);
        if (object.Role() == PhysicsRole::Static) {
            s.bullet.UpdateBounds(object);
        }
    }
    const bool layerChanged = object.TakeLayerChange();
    // Read again, because FollowTransforms may have asked for a build.
    const bool rebuild = object.NeedsBuild();
    if (!rebuild && !layerChanged && !s.refilterAll) {
        return;
    }
    // Out and in again: Bullet drops the object's pairs and contacts, and filters new ones afresh.
    if (object.InWorld()) {
        // Has to precede Build, which destroys the collision object that Bullet would still point
        // at.
        s.bullet.Remove(object);
    }
    if (rebuild) {
        object.Build(s.shapes);
    }
    const int layer = object.Layer();
    // Layer 3 becomes the bit value 8. The layer must be from 0 to 31 for the shift to be defined.
    s.bullet.Insert(object, uint32_t{1} << layer, s.layers.CollisionMask(layer));
}

void PhysicsWorld::SyncBodies() {
    for (const auto& object : m_state->bodies) {
        if (object != nullptr) {
            Refresh(*object);
            // After Refresh, so that the commands find a built object that is already in Bullet; a
            // queued sleep depends on that.
            object->ApplyCommands();
        }
    }
}

// Runs after SyncBodies, so that triggers and static colliders are checked against the transforms
// its commands wrote in this step.
void PhysicsWorld::SyncLoneObjects() {
    for (const auto& object : m_state->loneObjects) {
        if (object != nullptr) {
            Refresh(*object);
        }
    }
}

// Kinematic bodies are left out because their transforms lead and Bullet follows.
void PhysicsWorld::WriteBack() {
    for (const auto& object : m_state->bodies) {
        if (object == nullptr || object->IsKinematic()) {
            continue;
        }
        // One more write after falling asleep: Bullet moved it during the step it fell asleep in.
        const bool awake = object->IsAwake();
        // A body awake after step 1 and asleep after steps 2 and 3 is written after 1 and 2, but
        // not after 3.
        if (awake || object->WasAwake()) {
            WritePose(object->AnchorTransform(), object->CurrentPose());
            object->RecordTransforms();
        }
        object->SetWasAwake(awake);
    }
}

void PhysicsWorld::GatherEvents() {
    State& s = *m_state;
    auto pairOf = [](Collider& first, Collider& second) {
        ColliderPair pair;
        pair.first = first.m_serial;
        pair.second = second.m_serial;
        pair.firstCollider = &first;
        pair.secondCollider = &second;
        return pair;
    };
    s.gathered.clear();
    for (const auto& object : s.loneObjects) {
        if (object == nullptr || object->Role() != PhysicsRole::Trigger || !object->InWorld()) {
            continue;
        }
        // The trigger stays first in each pair gathered here, so its object is the one that
        // receives the event.
        Collider& trigger = *object->MemberAt(0);
        // Two references only, so that the visitor fits in std::function without an allocation.
        ColliderPair pair = pairOf(trigger, trigger);
        s.bullet.ForEachOverlap(*object, [&gathered = s.gathered, &pair](Collider& other) {
            pair.second = other.m_serial;
            pair.secondCollider = &other;
            gathered.push_back(pair);
        });
    }
    // Runs with an empty list too, since a pair missing from the list is how an exit is noticed.
    s.triggerPairs.Update(s.gathered, [&](const ColliderPair& pair, PairChange change) {
        s.events.push_back({TriggerHookFor(change), pair});
    });
    // Pairs still remembered after the last reporting collider is switched off have to pass
    // through Update once more to end; only then can the contacts be skipped.
    if (s.reportingColliders == 0 && s.contactPairs.Size() == 0) {
        return;
    }
    s.gathered.clear();
    s.bullet.ForEachContact([&](Collider& a, Collider& b, Vector3 point, Vector3 normal) {
        if (a.m_reportsCollisions) {
            ColliderPair pair = pairOf(a, b);
            pair.point = point;
            pair.normal = normal;
            s.gathered.push_back(pair);
        }
        // When both sides report, the contact is recorded twice, each time from that side's view:
        // a normal of (0, 1, 0) for a is (0, -1, 0) for b.
        if (b.m_reportsCollisions) {
            ColliderPair pair = pairOf(b, a);
            pair.point = point;
            pair.normal = -normal;
            s.gathered.push_back(pair);
        }
    });
    s.contactPairs.Update(s.gathered, [&](const ColliderPair& pair, PairChange change) {
        // Continued and ended contacts send nothing, but the tracker has to see them so that only
        // a new touch counts as begun.
        if (change == PairChange::Began) {
            s.events.push_back({Hook::CollisionEnter, pair});
        }
    });
}

void PhysicsWorld::DeliverEvents() {
    State& s = *m_state;
    // The collider while it is still the one the event was about: alive, in the world ever since,
    // and not about to be destroyed.
    auto current = [](const Handle<Collider>& handle, uint64_t serial) -> Collider* {
        Collider* collider = handle.Get();
        const bool same = collider != nullptr && collider->m_serial == serial;
        return same && !collider->Object().IsDestroyPending() ? collider : nullptr;
    };
    for (const PhysicsEvent& event : s.events) {
        const ColliderPair& pair = event.pair;
        Collider* receiver = current(pair.firstCollider, pair.first);
        if (receiver == nullptr) {
            continue;
        }
        // Read up to its length now: a component a handler adds hears from the next event on.
        const std::vector<Component*>& takers = receiver->Object().ComponentsTaking(event.hook);
        const size_t count = takers.size();
        for (size_t i = 0; i < count; ++i) {
            // Each handler may switch off or destroy either side for the ones after it.
            receiver = current(pair.firstCollider, pair.first);
            Collider* other = current(pair.secondCollider, pair.second);
            // Ends the event for the remaining components: with either side gone, even an exit is
            // not passed on.
            if (receiver == nullptr || other == nullptr) {
                break;
            }
            Component& component = *takers[i];
            if (!component.IsActiveAndEnabled() || component.IsDestroyPending()) {
                continue;
            }
            switch (event.hook) {
                case Hook::TriggerEnter:
                    ComponentHooks::OnTriggerEnter(component, *other);
                    break;
                case Hook::TriggerStay:
                    ComponentHooks::OnTriggerStay(component, *other);
                    break;
                case Hook::TriggerExit:
                    ComponentHooks::OnTriggerExit(component, *other);
                    break;
                case Hook::CollisionEnter:
                    ComponentHooks::OnCollisionEnter(component,
                                                     Collision{*receiver, *other, pair.point, pair.normal});
                    break;
                default:
                    break;
            }
        }
    }
    s.events.clear();
}

// Runs at the start of a step, when none of the step's loops is going through the lists that
// erasing would shift.
void PhysicsWorld::Compact() {
    State& s = *m_state;
    if (!s.needsCompaction) {
        return;
    }
    std::erase(s.bodies, nullptr);
    std::erase(s.loneObjects, nullptr);
    s.needsCompaction = false;
}

void PhysicsWorld::OnFixedStep(float fixedDelta) {
    State& s = *m_state;
    Compact();
    PlaceColliders();
    // New static and trigger colliders go into Bullet before new bodies: Bullet steps a scene
    // measurably faster with its ground entered first, as one usually writes it by hand.
    for (const auto& object : s.loneObjects) {
        if (object != nullptr && object->NeedsBuild()) {
            Refresh(*object);
        }
    }
    SyncBodies();
    SyncLoneObjects();
    // Cleared only after both syncs, because Refresh reads it in each of them.
    s.refilterAll = false;
    s.bullet.Step(fixedDelta);
    // Poses go out before the events, so that handlers see where the bodies ended up in this step.
    WriteBack();
    GatherEvents();
    DeliverEvents();
}

}  // namespace engine
