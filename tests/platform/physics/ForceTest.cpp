/*
 * Checks how a push changes a body's velocity in the two force modes. The tests are written once
 * and run for both entries of the table at the end, which says whether mass matters. A test
 * usually runs a frame first, pushes, then runs one more so that a single step takes in the push.
 * Gravity is off except where a cube has to settle on the floor and sleep.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::ForceMode;

// One row of the table; `dependsOnMass` selects the expected formula, and `name` becomes the
// test's suffix.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool dependsOnMass;
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {
protected:
    static constexpr float kLight = 1.0f;
    static constexpr float kHeavy = 4.0f;
    static constexpr Vector3 kPush{10, 0, 5};

    // Floating, so that only the pushes change the velocity.
    SceneObject& MakeFloatingCube(const std::string& name, float mass, float x) {
        return MakeCube(name, {x, 0, 0}, {.mass = mass, .useGravity = false});
    }
};

// For x, a force of 10 gives 10 / 1 * 0.02 = 0.2 to the light cube and 10 / 4 * 0.02 = 0.05 to the
// heavy one. As an acceleration it gives 0.2 to both.
TEST_P(ForceTest, OneStepOfPushChangesVelocityByModeAndMass) {
    SceneObject& light = MakeFloatingCube("Light", kLight, -5);
    SceneObject& heavy = MakeFloatingCube("Heavy", kHeavy, 5);
    Frames(1);

    Body(light).AddForce(kPush, GetParam().mode);
    Body(heavy).AddForce(kPush, GetParam().mode);
    Frames(1);

    // Velocity change over one step: push / mass * dt as a force, push * dt as an acceleration.
    const float lightScale = GetParam().dependsOnMass ? kStep / kLight : kStep;
    const float heavyScale = GetParam().dependsOnMass ? kStep / kHeavy : kStep;
    for (auto [body, scale] : {std::pair{&Body(light), lightScale}, std::pair{&Body(heavy), heavyScale}}) {
        EXPECT_NEAR(body->Velocity().x, kPush.x * scale, 1e-4f) << body->Name();
        EXPECT_NEAR(body->Velocity().z, kPush.z * scale, 1e-4f) << body->Name();
    }
}

TEST_P(ForceTest, PushLastsOneStepOnly) {
    SceneObject& cube = MakeFloatingCube("Cube", kHeavy, 0);
    Frames(1);

    Body(cube).AddForce(kPush, GetParam().mode);
    Frames(1);
    const Vector3 after = Body(cube).Velocity();
    Frames(5);

    // Compared exactly: neither a leftover push nor any drag may alter the velocity over the five
    // further steps.
    EXPECT_EQ(Body(cube).Velocity(), after);
}

TEST_P(ForceTest, PushesInOneStepAddUp) {
    SceneObject& once = MakeFloatingCube("Once", kHeavy, -5);
    SceneObject& twice = MakeFloatingCube("Twice", kHeavy, 5);
    Frames(1);

    Body(once).AddForce(kPush * 2.0f, GetParam().mode);
    Body(twice).AddForce(kPush, GetParam().mode);
    Body(twice).AddForce(kPush, GetParam().mode);
    Frames(1);

    EXPECT_NEAR(Body(twice).Velocity().x, Body(once).Velocity().x, 1e-5f);
}

TEST_P(ForceTest, KinematicBodyIgnoresPushes) {
    SceneObject& cube = MakeCube("Cube", {0, 0, 0}, {.useGravity = false, .kinematic = true});
    Frames(1);

    Body(cube).AddForce(kPush, GetParam().mode);
    Frames(3);

    EXPECT_EQ(cube.GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_P(ForceTest, PushWakesASleepingBody) {
    MakeFloor();
    SceneObject& cube = MakeCube("Cube", {0, 0.5f, 0}, {.mass = kHeavy});
    Frames(kSettleFrames);

    // Scaled by the mass so that the push beats gravity in both modes: 200 / 4 = 50 upwards as a
    // force, 200 as an acceleration, against 9.81 downwards.
    Body(cube).AddForce(Vector3(0, 50, 0) * kHeavy, GetParam().mode);
    Frames(1);

    EXPECT_GT(Body(cube).Velocity().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, true},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, false}),
                         [](const ::testing::TestParamInfo<ForceCase>& param) { return param.param.name; });

}  // namespace
}  // namespace physicstest
