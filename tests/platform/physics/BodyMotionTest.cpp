/*
 * Checks how rigid bodies move: kinematic bodies driven by move requests or transform writes, and
 * dynamic bodies under gravity, drag, friction and sudden changes. The tests build objects with
 * the fixture's helpers, give a body an order, step the world with Frames, and compare the pose or
 * velocity with a value worked out from kStep. Move requests are carried out by the next step, so
 * a result has to be read after a frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Quaternion;

class BodyMotionTest : public PhysicsTest {
protected:
    // Takes the definition by value and forces the kinematic flag on, so a caller can still choose
    // other settings, as the friction test does for its wall.
    SceneObject& MakeKinematicBox(const std::string& name, Vector3 position, Vector3 size,
                                  engine::RigidBodyDef body = {}) {
        SceneObject& object = Make(name, position);
        body.kinematic = true;
        object.AddComponent<RigidBody>(body);
        AddBox(object, size);
        return object;
    }

    // A small cube without gravity flying along x at two and a half widths per step: stepped without a
    // sweep it would jump a wall in its way.
    SceneObject& LaunchSmallCube() {
        SceneObject& cube = Make("Cube", {0, 5, 0});
        auto& body = cube.AddComponent<RigidBody>(engine::RigidBodyDef{.useGravity = false});
        AddBox(cube, {0.3f, 0.3f, 0.3f});
        Frames(1);
        // With a step of 0.02 s this is 40 * 0.02 = 0.8 units per step for a cube 0.3 wide.
        // Gravity is off, so the flight stays level at y = 5.
        body.SetVelocity({40, 0, 0});
        return cube;
    }
};

TEST_F(BodyMotionTest, KinematicBodyMovedStepByStepPushesARowOfCubes) {
    MakeFloor();
    constexpr float kPusherHalfWidth = 0.5f;
    constexpr float kStepDistance = 0.1f;
    SceneObject& pusher = MakeKinematicBox("Pusher", {-3, 0.5f, 0}, {1, 1, 3});
    std::vector<SceneObject*> row;
    for (int i = 0; i < 3; ++i) {
        row.push_back(&MakeCube("Cube" + std::to_string(i), {static_cast<float>(i) * 1.2f, 0.5f, 0}));
    }
    Frames(10);

    // The pusher's front goes from -3 + 0.5 = -2.5 to 3 + 0.5 = 3.5, past the starting places 0,
    // 1.2 and 2.4 of the cubes, so the whole row has to be shoved along.
    for (int i = 1; i <= 60; ++i) {
        const Vector3 target{-3.0f + kStepDistance * static_cast<float>(i), 0.5f, 0};
        Body(pusher).MovePosition(target);
        Frames(1);
        // Compared exactly: the weight of the row must not hold a kinematic body back from its
        // target, not even by a rounding error.
        ASSERT_EQ(pusher.GetTransform().Position(), target) << "step " << i;
    }

    const float front = pusher.GetTransform().Position().x + kPusherHalfWidth;
    // Begins as the pusher's front face and then becomes the centre of the cube just checked. With
    // the front at 3.5, the first cube must be beyond 3.9.
    float previous = front;
    for (SceneObject* cube : row) {
        // Each cube is ahead of the one behind it, and none was passed through.
        EXPECT_GT(cube->GetTransform().Position().x, previous + 0.4f) << cube->Name();
        previous = cube->GetTransform().Position().x;
    }
}

TEST_F(BodyMotionTest, WritingTheTransformOfAKinematicBodyPlacesItWithoutVelocity) {
    SceneObject& box = MakeKinematicBox("Box", {0, 0, 0}, {1, 1, 1});
    Frames(1);

    // Treated as a move, 5 units in one step would give 5 / 0.02 = 250 units per second. The zero
    // velocity below tells a placement from a move.
    box.GetTransform().SetPosition({5, 0, 0});
    Frames(1);

    EXPECT_EQ(box.GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(Body(box).Velocity(), Vector3::Zero());
}

TEST_F(BodyMotionTest, KinematicMoveGivesTheBodyTheVelocityOfTheMove) {
    SceneObject& box = MakeKinematicBox("Box", {0, 0, 0}, {1, 1, 1});
    Frames(1);

    Body(box).MovePosition({0.5f, 0, 0});
    Frames(1);

    // 0.5 units in one step of 0.02 s is 25 units per second.
    EXPECT_NEAR(Body(box).Velocity().x, 0.5f / kStep, 1e-3f);
}

TEST_F(BodyMotionTest, KinematicRotationMoveReachesItsTarget) {
    SceneObject& box = MakeKinematicBox("Box", {0, 0, 0}, {1, 1, 1});
    const Quaternion turned = Quaternion::Euler(0, 30, 0);

    Body(box).MoveRotation(turned);
    Frames(1);

    const Quaternion rotation = box.GetTransform().Rotation();
    // A turn about y alone leaves x and z of the quaternion at zero, so y and w describe it fully.
    EXPECT_NEAR(rotation.y, turned.y, 1e-5f);
    EXPECT_NEAR(rotation.w, turned.w, 1e-5f);
}

TEST_F(BodyMotionTest, DynamicBodyPoseIsWrittenToItsTransformEveryStep) {
    SceneObject& cube = MakeCube("Cube", {0, 10, 0});
    float height = Height(cube);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Checked after each frame, so a transform that is refreshed only now and then fails at
        // the step it misses.
        EXPECT_LT(Height(cube), height) << "step " << i;
        height = Height(cube);
    }
    // Free fall for ten steps of 0.02 s.
    EXPECT_NEAR(Body(cube).Velocity().y, -9.81f * 10 * kStep, 1e-3f);
}

TEST_F(BodyMotionTest, WritingTheTransformOfADynamicBodyPlacesItThereAndKeepsItFalling) {
    SceneObject& cube = MakeCube("Cube", {0, 10, 0});
    Frames(10);
    const float speed = Body(cube).Velocity().y;

    cube.GetTransform().SetPosition({3, 20, 0});
    Frames(1);

    EXPECT_NEAR(cube.GetTransform().Position().x, 3.0f, 1e-4f);
    // The step adds gravity to the velocity first and then moves by the new velocity. After ten
    // steps speed is about -1.962, so the next one is -2.158 and the cube ends near 20 - 0.043 =
    // 19.957. Had the write cleared the velocity, it would be near 19.996, outside the tolerance.
    EXPECT_NEAR(Height(cube), 20.0f + (speed - 9.81f * kStep) * kStep, 1e-3f);
}

TEST_F(BodyMotionTest, MovePositionPlacesADynamicBodyAtTheNextStep) {
    SceneObject& cube = MakeCube("Cube", {0, 10, 0}, {.useGravity = false});
    Frames(1);

    Body(cube).MovePosition({2, 3, 4});
    // The request waits for the step: until a frame runs, the transform still shows the old place.
    EXPECT_EQ(cube.GetTransform().Position(), Vector3(0, 10, 0));
    Frames(1);

    EXPECT_EQ(cube.GetTransform().Position(), Vector3(2, 3, 4));
}

TEST_F(BodyMotionTest, SwitchingKinematicOffAtRunTimeLetsTheBodyFallFromTheNextStep) {
    SceneObject& box = MakeKinematicBox("Box", {0, 5, 0}, {1, 1, 1});
    Frames(20);
    // Twenty steps of gravity must not have moved the box at all while it is kinematic.
    ASSERT_EQ(Height(box), 5.0f);

    Body(box).SetKinematic(false);
    Frames(1);

    EXPECT_NEAR(Body(box).Velocity().y, -9.81f * kStep, 1e-3f);
    EXPECT_LT(Height(box), 5.0f);
}

TEST_F(BodyMotionTest, BodyWithoutGravityFloats) {
    SceneObject& cube = MakeCube("Cube", {0, 5, 0}, {.useGravity = false});
    Frames(20);

    EXPECT_EQ(Height(cube), 5.0f);
}

TEST_F(BodyMotionTest, DragSlowsABodyDown) {
    SceneObject& cube = MakeCube("Cube", {0, 5, 0}, {.drag = 0.5f, .useGravity = false});
    Body(cube).SetVelocity({4, 0, 0});
    // Fifty steps of 0.02 s make one second, so 4 should drop to 4 * 0.5 = 2.
    Frames(50);

    // Half the velocity is lost per second.
    EXPECT_NEAR(Body(cube).Velocity().x, 4.0f * std::pow(0.5f, 50 * kStep), 1e-3f);
}

TEST_F(BodyMotionTest, FrictionAgainstAWallHoldsACubePressedOnItUnlessTheWallHasNone) {
    // The cube keeps its default friction in both rounds, so the second shows that a wall with
    // zero friction is enough to remove the grip.
    for (const float wallFriction : {RigidBody::kDefaultFriction, 0.0f}) {
        SCOPED_TRACE(wallFriction);
        SceneObject& wall = MakeKinematicBox("Wall", {1, 5, 0}, {1, 10, 4}, {.friction = wallFriction});
        SceneObject& cube = MakeCube("Cube", {0, 5, 0});
        for (int i = 0; i < 50; ++i) {
            // The push is renewed before each step to keep the cube pressed on the wall for the
            // whole second.
            Body(cube).AddForce({60, 0, 0}, engine::ForceMode::Acceleration);
            Frames(1);
        }
        // Pressed with 60 on default surfaces, friction bears more than gravity.
        if (wallFriction > 0.0f) {
            EXPECT_NEAR(Height(cube), 5.0f, 0.2f);
        } else {
            // A free fall of one second covers about 5 units, which takes the cube from 5 to
            // around 0, well below this limit.
            EXPECT_LT(Height(cube), 2.0f);
        }
        // Both go before the next round, which builds its own wall and cube in the same places.
        engine->GetScene().Destroy(wall);
        engine->GetScene().Destroy(cube);
        Frames(1);
    }
}

TEST_F(BodyMotionTest, FastSmallCubeStopsAtAThinWallInsteadOfPassingThroughIt) {
    constexpr float kWallFace = 1.9f;
    // The wall reaches from 1.9 to 2.1. Unswept, the cube's centre would be at 0.8, 1.6 and then
    // 2.4: its front is at 1.75 before the jump and its back at 2.25 after it, so no step would
    // end in an overlap.
    AddBox(Make("Wall", {kWallFace + 0.1f, 5, 0}), {0.2f, 4, 4});
    SceneObject& cube = LaunchSmallCube();
    Frames(20);

    EXPECT_LT(cube.GetTransform().Position().x, kWallFace);
}

TEST_F(BodyMotionTest, FastCubeAndTheWallAheadOfItCanGoTogether) {
    SceneObject& wall = MakeKinematicBox("Wall", {1.5f, 5, 0}, {0.2f, 4, 4});
    SceneObject& cube = LaunchSmallCube();
    // A step in which the cube's sweep meets the wall.
    Frames(1);

    // Both are destroyed between the same two frames, the cube first, and the next frame must
    // leave no body in the world.
    engine->GetScene().Destroy(cube);
    engine->GetScene().Destroy(wall);
    Frames(1);

    EXPECT_TRUE(world->Bodies().empty());
}

TEST_F(BodyMotionTest, BadMassIsLoggedAndIgnored) {
    SceneObject& cube = MakeCube("Cube", {0, 5, 0}, {.mass = 2.0f});

    // The mass stays at the 2 set earlier rather than going back to the default, and the log line
    // names the object because the body is already on it.
    Body(cube).SetMass(-1.0f);

    EXPECT_EQ(Body(cube).Mass(), 2.0f);
    EXPECT_TRUE(log->Contains("rigid body on 'Cube': mass must be a positive finite number"));
}

}  // namespace
}  // namespace physicstest
