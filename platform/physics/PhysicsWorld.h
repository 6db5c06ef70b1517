#pragma once

#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/LayerMatrix.h"

namespace engine {

class Collider;
class Engine;
class PhysicsObject;
class RigidBody;
class SceneObject;

struct PhysicsSettings {
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    Vector3 gravity = kDefaultGravity;
    LayerMatrix layers;
};

// The physics of one engine's scene. The app creates it after the engine and destroys it before;
// it joins the engine's fixed step on construction and leaves it on destruction. Rigid bodies and
// colliders enter it while they are enabled on active objects (those already enabled when the world
// is created are taken in at once).
//
// Each fixed step, after the components' fixed updates: transform, layer and shape changes made by
// game code are taken in, queued moves and forces applied, the simulation advanced exactly once by
// the fixed delta, dynamic bodies' poses written to their transforms, and then trigger and
// collision events delivered, ordered by the colliders' order of entry into the world.
class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of that engine, or null when it has none.
    static PhysicsWorld* Of(const Engine& engine);

    Engine& GetEngine() const { return *m_engine; }
    Vector3 Gravity() const;
    const LayerMatrix& Layers() const;
    // Every pair of colliders is filtered again at the next step.
    void SetLayers(const LayerMatrix& layers);

    // Every rigid body in the world, in the order they entered it.
    std::vector<RigidBody*> Bodies() const;
    // The rigid body on exactly that object, when it is in the world.
    RigidBody* BodyOf(const SceneObject& object) const;

    void OnFixedStep(float fixedDelta) override;

private:
    friend class Collider;
    friend class RigidBody;
    struct State;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void ShapeChanged(Collider& collider);
    void ReportingChanged(Collider& collider);
    void SettingsChanged(RigidBody& body);

    void TakeInExisting();
    void PlaceColliders();
    void Place(Collider& collider);
    void Detach(Collider& collider);
    void SyncBodies();
    void SyncLoneObjects();
    void Refresh(PhysicsObject& object);
    void WriteBack();
    void GatherEvents();
    void DeliverEvents();
    void Compact();

    Engine* m_engine;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
