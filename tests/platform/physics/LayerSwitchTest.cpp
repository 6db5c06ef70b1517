/*
 * Checks that changing layers while the world runs alters what collides from the next step,
 * including for cubes that have come to rest. The constructor blocks one pair of layers, and the
 * tests then let a cube settle, switch the layer of the cube, of its support or of the floor, or
 * replace the whole matrix, and look at heights. Settling first matters, since a resting cube must
 * notice that its support is gone.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// The falling layer passes through the floor's layer; everything else meets.
class LayerSwitchTest : public PhysicsTest {
protected:
    LayerSwitchTest() {
        engine::PhysicsSettings settings;
        settings.layers.SetLayersCollide(kFallingLayer, kRestingLayer, false);
        // Replaces the world that the base constructor made with default settings, so that the
        // blocked pair is in force from the first step.
        CreateWorld(settings);
        MakeFloor();
    }

    // A unit cube's centre lies half a unit above the surface it rests on.
    static constexpr float kRestHeight = kFloorTop + 0.5f;
    static constexpr float kRestTolerance = 0.05f;
};

TEST_F(LayerSwitchTest, RestingCubeFallsThroughFloorOnceOnALayerThatDoesNotMeetIt) {
    SceneObject& cube = MakeCube("Cube", {0, 1, 0});
    Frames(kSettleFrames);
    ASSERT_NEAR(Height(cube), kRestHeight, kRestTolerance);

    cube.SetLayer(kFallingLayer);
    Frames(30);

    // Thirty frames are 0.6 s, in which free fall covers about 0.5 * 9.81 * 0.36 = 1.8 units. From
    // 0.5 the cube gets to about -1.3, at nearly 6 units per second.
    EXPECT_LT(Height(cube), kFloorTop - 1.0f);
    EXPECT_LT(Body(cube).Velocity().y, -1.0f);
}

TEST_F(LayerSwitchTest, CubeMovedBackAboveTheFloorOnTheRestingLayerRestsAgain) {
    SceneObject& cube = MakeCube("Cube", {0, 1, 0});
    Frames(kSettleFrames);
    cube.SetLayer(kFallingLayer);
    Frames(30);
    ASSERT_LT(Height(cube), kFloorTop - 1.0f);

    cube.GetTransform().SetPosition({0, 1, 0});
    // Without this the cube would keep the speed of its fall and hit the floor hard instead of
    // starting from rest.
    Body(cube).SetVelocity(Vector3::Zero());
    cube.SetLayer(kRestingLayer);
    Frames(kSettleFrames);

    EXPECT_NEAR(Height(cube), kRestHeight, kRestTolerance);
    EXPECT_NEAR(Body(cube).Velocity().y, 0.0f, 0.01f);
}

TEST_F(LayerSwitchTest, LayerChangeTakesEffectFromTheNextStep) {
    SceneObject& cube = MakeCube("Cube", {0, 1, 0});
    Frames(kSettleFrames);
    const float resting = Height(cube);

    cube.SetLayer(kFallingLayer);
    // The switch itself moves nothing; the height changes only when the world steps.
    EXPECT_EQ(Height(cube), resting);
    Frames(1);
    // One step of free fall from rest: the floor no longer holds it.
    EXPECT_LT(Height(cube), resting);
}

TEST_F(LayerSwitchTest, CubeStackedOnASwitchedCubeIsWokenAndFallsOntoTheFloor) {
    SceneObject& bottom = MakeCube("Bottom", {0, 0.5f, 0});
    SceneObject& top = MakeCube("Top", {0, 1.5f, 0});
    Frames(kSettleFrames);
    ASSERT_NEAR(Height(top), kRestHeight + 1.0f, kRestTolerance);

    bottom.SetLayer(kFallingLayer);
    Frames(kSettleFrames);

    EXPECT_LT(Height(bottom), kFloorTop - 1.0f);
    // The top cube kept its layer, so it drops by one cube height and is held by the floor that
    // the bottom one fell through.
    EXPECT_NEAR(Height(top), kRestHeight, kRestTolerance);
}

TEST_F(LayerSwitchTest, LayerOfAStaticColliderCanChangeToo) {
    SceneObject& cube = MakeCube("Cube", {0, 1, 0});
    Frames(kSettleFrames);

    // The cube stays on the resting layer here and the floor takes the falling one: the same
    // blocked pair with the roles exchanged.
    scene().FindObject("Floor")->SetLayer(kFallingLayer);
    Frames(30);

    EXPECT_LT(Height(cube), kFloorTop - 1.0f);
}

TEST_F(LayerSwitchTest, NewLayerMatrixRefiltersPairsFromTheNextStep) {
    SceneObject& cube = MakeCube("Cube", {0, 1, 0});
    Frames(kSettleFrames);

    // This is a copy, so editing it has no effect on the world until SetLayers hands it back.
    engine::LayerMatrix layers = world->Layers();
    layers.SetLayersCollide(kRestingLayer, kRestingLayer, false);
    world->SetLayers(layers);
    Frames(30);

    EXPECT_LT(Height(cube), kFloorTop - 1.0f);
}

}  // namespace
}  // namespace physicstest
