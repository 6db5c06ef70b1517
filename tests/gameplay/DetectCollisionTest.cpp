/*
 * Checks the component that switches its object off on touching a chosen layer, first in a running
 * physics world and then as set up from a template. In the physics test a box falls on a ground
 * slab twice, once with the slab's layer as its dismiss layer and once with another. The template
 * test reads the layer numbers from JSON, those of ObjectsCtrl included.
 */
#include "gameplay/DetectCollision.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/GameplayComponents.h"
#include "gameplay/ObjectsCtrl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineFixture.h"

namespace KaloGame {
namespace {

constexpr int kGroundLayer = 10;

class DetectCollisionTest : public testsupport::EngineTest {
protected:
    DetectCollisionTest() {
        engine::ComponentRegistry& registry = engine->GetComponentRegistry();
        // Templates name components by a type string, which the registry has to know before
        // Instantiate() runs.
        engine::RegisterPhysicsComponents(registry);
        RegisterGameplayComponents(registry);
        physics = std::make_unique<engine::PhysicsWorld>(*engine);
    }
    void TearDown() override {
        // The world was built on a reference to the engine, so it goes before the base teardown.
        physics.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<engine::PhysicsWorld> physics;
};

TEST_F(DetectCollisionTest, AnObjectSwitchesOffOnTouchingTheGivenLayerOnly) {
    struct Case {
        int dismissLayer;
        bool switchedOff;
    };
    // The second case uses the layer next to the ground's, which shows that contact alone does not
    // switch the box off.
    const Case cases[] = {{kGroundLayer, true}, {kGroundLayer + 1, false}};
    for (const Case& c : cases) {
        engine::SceneObject& ground = scene().CreateObject("Ground");
        ground.SetLayer(kGroundLayer);
        ground.AddComponent<engine::BoxCollider>(engine::ColliderDef{.size = {10.0f, 1.0f, 10.0f}});
        engine::SceneObject& box = scene().CreateObject("Box");
        // The box starts above the slab, so contact comes from falling; the 1.5 s below leaves
        // time for it.
        box.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<engine::RigidBody>();
        box.AddComponent<DetectCollision>().CollisionLayerToDismiss = c.dismissLayer;
        Seconds(1.5);
        EXPECT_EQ(!box.ActiveSelf(), c.switchedOff) << c.dismissLayer;
        // Both objects go, and a frame runs, before the next case; otherwise the second box could
        // meet the first case's ground.
        scene().Destroy(box);
        scene().Destroy(ground);
        Frames(1);
    }
}

TEST_F(DetectCollisionTest, TemplatesSetTheMouthLayersAndTheDismissLayer) {
    const auto parsed = engine::Template::Parse(R"({"name": "Root", "components": [
        {"type": "ObjectsCtrl", "LayerOnEnter": 12, "LayerOnExit": 13},
        {"type": "DetectCollision", "CollisionLayerToDismiss": 7}]})",
                                                "Test/Triggers.json");
    ASSERT_TRUE(parsed) << parsed.error;
    const engine::InstantiateResult copy = engine->Instantiate(*parsed.asset);
    ASSERT_TRUE(copy) << copy.error;
    const ObjectsCtrl* mouth = copy.object->GetComponent<ObjectsCtrl>();
    ASSERT_NE(mouth, nullptr);
    // The template uses three different numbers, 12, 13 and 7, so swapped fields cannot pass.
    EXPECT_EQ(mouth->LayerOnEnter, 12);
    EXPECT_EQ(mouth->LayerOnExit, 13);
    EXPECT_EQ(copy.object->GetComponent<DetectCollision>()->CollisionLayerToDismiss, 7);
}

}  // namespace
}  // namespace KaloGame
