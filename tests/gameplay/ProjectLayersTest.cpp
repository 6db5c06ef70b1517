/*
 * Checks which physics layers ignore each other in the project, first in the bare matrix and then
 * in a simulated world. The matrix tests fill a fresh LayerMatrix through ApplyProjectLayerMatrix
 * and query it. The world test hands the same matrix to a physics world and changes a cube's layer
 * to see it drop through a floor that held it before.
 */
#include "gameplay/ProjectLayers.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/StageLayout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineFixture.h"

namespace KaloGame {
namespace {

namespace Layout = StageLayout;

TEST(ProjectLayersTest, FallingLayerPassesOnlyThroughTheFloor) {
    engine::LayerMatrix layers;
    ApplyProjectLayerMatrix(layers);

    EXPECT_FALSE(layers.LayersCollide(Layout::kFallingLayer, Layout::kFloorLayer));
    EXPECT_FALSE(layers.LayersCollide(Layout::kFloorLayer, Layout::kFallingLayer));
    // Falling cubes still collide with each other and with the resting ones; the floor alone lets
    // them through.
    for (const int other :
         {Layout::kDefaultLayer, Layout::kRestingLayer, Layout::kFallingLayer, Layout::kHoleRimLayer, 31}) {
        EXPECT_TRUE(layers.LayersCollide(Layout::kFallingLayer, other)) << "layer " << other;
    }
}

TEST(ProjectLayersTest, OnlyTheFallingLayerAndTheHoleSkipTheFloorAndTheHoleItsOwnPartsAndTheWalls) {
    engine::LayerMatrix layers;
    ApplyProjectLayerMatrix(layers);
    // Goes through every ordered pair, so an exception entered in one direction only would fail,
    // as would any exception not listed below.
    for (int a = 0; a < engine::LayerMatrix::kLayerCount; ++a) {
        for (int b = 0; b < engine::LayerMatrix::kLayerCount; ++b) {
            // Matches the two layers in either order, so each exception is written once.
            auto pair = [&](int first, int second) {
                return (a == first && b == second) || (a == second && b == first);
            };
            const bool apart = pair(Layout::kFallingLayer, Layout::kFloorLayer) ||
                               pair(Layout::kHoleRimLayer, Layout::kFloorLayer) ||
                               pair(Layout::kHoleRimLayer, Layout::kHoleRimLayer) ||
                               pair(Layout::kHoleRimLayer, Layout::kStageWallLayer);
            EXPECT_EQ(layers.LayersCollide(a, b), !apart) << a << " and " << b;
        }
    }
}

class ProjectLayersWorldTest : public testsupport::EngineTest {
protected:
    // Applies the matrix to the settings before the world is built from them. The floor is 1 thick
    // and centred 0.5 below kFloorTop, which puts its upper face exactly at kFloorTop.
    ProjectLayersWorldTest() {
        engine::PhysicsSettings settings;
        ApplyProjectLayerMatrix(settings.layers);
        world = std::make_unique<engine::PhysicsWorld>(*engine, settings);
        engine::SceneObject& floor = scene().CreateObject("Floor");
        floor.SetLayer(Layout::kFloorLayer);
        floor.GetTransform().SetPosition({0, Layout::kFloorTop - 0.5f, 0});
        floor.AddComponent<engine::BoxCollider>(engine::ColliderDef{.size = {20, 1, 20}});
    }
    // The world was built on the engine, so it has to go before the base class tears down.
    void TearDown() override {
        world.reset();
        EngineTest::TearDown();
    }

    engine::SceneObject& Cube(int layer) {
        engine::SceneObject& cube = scene().CreateObject("Cube");
        cube.SetLayer(layer);
        // Half a unit above the floor's top, so a cube of side 1 starts in contact instead of
        // dropping onto it.
        cube.GetTransform().SetPosition({0, Layout::kFloorTop + 0.5f, 0});
        cube.AddComponent<engine::RigidBody>();
        cube.AddComponent<engine::BoxCollider>();
        return cube;
    }

    std::unique_ptr<engine::PhysicsWorld> world;
};

TEST_F(ProjectLayersWorldTest, RestingCubeStaysOnTheFloorAndFallingCubeDropsThroughIt) {
    engine::SceneObject& resting = Cube(Layout::kRestingLayer);
    Frames(50);
    EXPECT_NEAR(resting.GetTransform().Position().y, Layout::kFloorTop + 0.5f, 0.05f);

    // The same cube changes layer while lying on the floor, so the new layer has to take effect on
    // a contact that already exists.
    resting.SetLayer(Layout::kFallingLayer);
    Frames(50);
    // More than a full floor thickness down, so the cube has really passed through and not just
    // sunk in.
    EXPECT_LT(resting.GetTransform().Position().y, Layout::kFloorTop - 1.0f);
}

}  // namespace
}  // namespace KaloGame
