#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineFixture.h"

namespace physicstest {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Handle;
using engine::PhysicsWorld;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;

// One physics event as a component received it.
struct EventRecord {
    std::string kind;  // "enter", "stay", "exit" or "collision"
    std::string other;
    uint64_t frame;
    bool otherUsable;  // the collider was alive, enabled and not being destroyed when it was named
    // A handle instead of a reference, because records outlive the event and the collider may be
    // destroyed meanwhile.
    Handle<Collider> collider;
    Vector3 normal;  // collisions only
};

// Records every trigger and collision event its object receives; tests may add handlers.
class EventLog : public engine::Component {
public:
    std::vector<EventRecord> records;
    // Runs after the event was recorded, so a handler may destroy or disable things without
    // changing what the record says about the other collider.
    std::function<void(Collider& other)> onEnter;
    std::function<void(Collider& other)> onStay;

    size_t Count(const std::string& kind) const {
        size_t count = 0;
        for (const EventRecord& record : records) {
            count += record.kind == kind ? 1 : 0;
        }
        return count;
    }
    // The kinds in the order received, for comparing a whole sequence such as enter, stay, exit.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const EventRecord& record : records) {
            kinds.push_back(record.kind);
        }
        return kinds;
    }

protected:
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerStay(Collider& other) override {
        Note("stay", other);
        if (onStay) {
            onStay(other);
        }
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("collision", collision.other);
        // Note has just appended this event's record with an empty normal, so the last record is
        // the one to complete.
        records.back().normal = collision.normal;
    }

private:
    void Note(const char* kind, Collider& other) {
        // Worked out at the moment of the event; asking the handle later would tell only the
        // collider's state at that time.
        const bool usable = other.IsActiveAndEnabled() && !other.Object().IsDestroyPending();
        records.push_back({kind, other.Name(), GetEngine().Time().FrameCount(), usable, &other, {}});
    }
};

// A headless engine with a physics world, stepping once per frame (0.02 s), and builders for
// small scenes.
class PhysicsTest : public testsupport::EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kRestingLayer = 0;
    static constexpr int kFallingLayer = 9;
    static constexpr float kFloorTop = 0.0f;
    // Long enough for a dropped cube to settle and fall asleep.
    static constexpr int kSettleFrames = 200;

    PhysicsTest() { CreateWorld(); }

    void CreateWorld(engine::PhysicsSettings settings = {}) {
        // The old world must go before the new one is built. Assigning directly would construct
        // the second while the first still exists, which the engine logs as a mistake.
        world.reset();
        world = std::make_unique<PhysicsWorld>(*engine, settings);
    }

    void TearDown() override {
        // The world holds on to the engine, so it has to be destroyed before the base class tears
        // the engine down.
        world.reset();
        EngineTest::TearDown();
    }

    // With a parent the position is local to it, without one it is in world space. A child at {0,
    // -2, 0} under an object at height 3 therefore starts at height 1.
    SceneObject& Make(const std::string& name, Vector3 position, engine::Transform* parent = nullptr) {
        SceneObject& object = scene().CreateObject(name, parent);
        if (parent != nullptr) {
            object.GetTransform().SetLocalPosition(position);
        } else {
            object.GetTransform().SetPosition(position);
        }
        return object;
    }

    BoxCollider& AddBox(SceneObject& object, Vector3 size, bool trigger = false) {
        return object.AddComponent<BoxCollider>(engine::ColliderDef{.size = size, .trigger = trigger});
    }

    // A wide static box whose top face is at y = 0.
    SceneObject& MakeFloor(int layer = kRestingLayer) {
        // The box is one unit high, so its centre lies half a unit below the top.
        SceneObject& floor = Make("Floor", {0, kFloorTop - 0.5f, 0});
        floor.SetLayer(layer);
        AddBox(floor, {40, 1, 40});
        return floor;
    }

    // A unit cube, dynamic unless `body` says otherwise.
    SceneObject& MakeCube(const std::string& name, Vector3 position, const engine::RigidBodyDef& body = {}) {
        SceneObject& cube = Make(name, position);
        cube.SetTag("Cube");
        cube.AddComponent<RigidBody>(body);
        AddBox(cube, {1, 1, 1});
        return cube;
    }

    // Requires that the object has a RigidBody; the pointer is not checked.
    static RigidBody& Body(SceneObject& object) { return *object.GetComponent<RigidBody>(); }
    static float Height(const SceneObject& object) { return object.GetTransform().Position().y; }

    std::unique_ptr<PhysicsWorld> world;
};

}  // namespace physicstest
