/*
 * Checks which bodies and colliders a physics world takes in, how it steps them, and what happens
 * when the world or its parts come and go. The fixture supplies one world for its engine, which
 * some tests drop or replace. Many tests let something fall for `kSettleFrames` and then read its
 * height, because the resting height reveals which shapes the world really held, and where. A
 * second, parameterised fixture does the same for a table of collider shapes and scales.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {
namespace {

using engine::Axis;
using engine::ColliderDef;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsWorldTest : public PhysicsTest {};

// The deactivated object and the disabled body drop out of the list, while a kinematic body
// without a collider counts as a member. For an object whose body is out, or that has none,
// `BodyOf` gives null.
TEST_F(PhysicsWorldTest, BodiesListsEveryBodyInTheWorldInTheOrderTheyEntered) {
    SceneObject& first = MakeCube("First", {0, 0, 0});
    SceneObject& hidden = MakeCube("Hidden", {2, 0, 0});
    SceneObject& disabled = MakeCube("Disabled", {4, 0, 0});
    SceneObject& last = Make("Last", {6, 0, 0});
    last.AddComponent<RigidBody>(engine::RigidBodyDef{.kinematic = true});
    hidden.SetActive(false);
    Body(disabled).SetEnabled(false);

    EXPECT_THAT(world->Bodies(), ElementsAre(&Body(first), &Body(last)));
    EXPECT_EQ(world->BodyOf(first), &Body(first));
    EXPECT_EQ(world->BodyOf(hidden), nullptr);
    EXPECT_EQ(world->BodyOf(scene().CreateObject("Plain")), nullptr);
}

// `BodyOf` does not search upwards: the arm has no body of its own, so it gives null. The arm's
// collider is still attached to the body on its parent.
TEST_F(PhysicsWorldTest, BodyOfIsTheBodyOnExactlyThatObject) {
    SceneObject& crate = MakeCube("Crate", {0, 0, 0});
    SceneObject& arm = Make("Arm", {1, 0, 0}, &crate.GetTransform());
    BoxCollider& armCollider = AddBox(arm, {1, 1, 1});

    EXPECT_EQ(world->BodyOf(arm), nullptr);
    EXPECT_EQ(armCollider.AttachedBody(), &Body(crate));
}

TEST_F(PhysicsWorldTest, WorldCreatedAfterTheSceneTakesInItsEnabledComponents) {
    // The fixture's constructor has already made a world; it must go first so that the objects
    // below are built with none present.
    world.reset();
    MakeFloor();
    SceneObject& cube = MakeCube("Cube", {0, 2, 0});
    SceneObject& off = MakeCube("Off", {3, 2, 0});
    Body(off).SetEnabled(false);

    CreateWorld();
    Frames(kSettleFrames);

    EXPECT_THAT(world->Bodies(), ElementsAre(&Body(cube)));
    // The cube fell from 2 to half its height above the floor, so the floor's collider was taken
    // in as well as the body.
    EXPECT_NEAR(Height(cube), 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, WorldStepsExactlyOncePerFixedStep) {
    constexpr float kFixed = 0.01f;
    engine->Time().SetFixedDeltaTime(kFixed);  // two fixed steps per 0.02 s frame
    SceneObject& slab = Make("Slab", {0, 0, 0});
    AddBox(slab, {4, 4, 4}, true);
    EventLog& events = slab.AddComponent<EventLog>();
    SceneObject& cube = MakeCube("Cube", {0, 0, 0});

    Frames(1);

    // Two steps of 0.01 s give -9.81 * 0.02 = -0.1962. The trigger agrees: one frame yields both
    // an enter and a stay.
    EXPECT_NEAR(Body(cube).Velocity().y, -9.81f * 2 * kFixed, 1e-5f);
    EXPECT_THAT(events.Kinds(), ElementsAre("enter", "stay"));
}

TEST_F(PhysicsWorldTest, SecondWorldForOneEngineIsLoggedAndTakesOver) {
    // A local, so it is destroyed at the end of the test, before the fixture's own world.
    PhysicsWorld second(*engine);

    EXPECT_EQ(PhysicsWorld::Of(*engine), &second);
    EXPECT_TRUE(log->Contains("a second physics world was created for one engine"));
}

// Covers the three things that can follow the loss of the world: frames run on without moving the
// cube, the cube is destroyed, and a new body is added, which simply reports that it is in no
// world.
TEST_F(PhysicsWorldTest, WorldGoingFirstLeavesTheSceneSafeToRunAndDestroy) {
    SceneObject& cube = MakeCube("Cube", {0, 2, 0});
    Frames(2);

    world.reset();
    EXPECT_FALSE(Body(cube).InWorld());
    const float height = Height(cube);
    Frames(2);
    EXPECT_EQ(Height(cube), height);
    scene().Destroy(cube);
    Frames(1);

    EXPECT_FALSE(scene().CreateObject("Probe").AddComponent<RigidBody>().InWorld());
}

TEST_F(PhysicsWorldTest, ColliderAddedToABodyLaterBecomesPartOfIt) {
    MakeFloor();
    SceneObject& crate = MakeCube("Crate", {0, 3, 0});
    Frames(1);
    // The leg's local -2 puts it at about y = 1 while the crate is already falling, so the body
    // gains a collider in mid-air.
    SceneObject& leg = Make("Leg", {0, -2, 0}, &crate.GetTransform());
    AddBox(leg, {1, 1, 1});

    Frames(kSettleFrames);

    // Standing on its leg: the leg's bottom on the floor, the crate two units above the leg.
    EXPECT_NEAR(Height(leg), 0.5f, 0.05f);
    // The leg's centre rests at 0.5 and the crate's two units higher, at 2.5. The crate's own
    // underside then hangs at 2.0, so only the leg can be holding it up.
    EXPECT_NEAR(Height(crate), 2.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, DisabledBodyLeavesItsColliderStaticWhereItWas) {
    SceneObject& shelf = MakeCube("Shelf", {0, 3, 0});
    Body(shelf).SetEnabled(false);
    SceneObject& cube = MakeCube("Cube", {0, 5, 0});

    Frames(kSettleFrames);

    // Exact, because a static collider must not move at all. Its top is at 3.5, so the cube
    // dropped on it comes to rest with its centre at 4.0.
    EXPECT_EQ(Height(shelf), 3.0f);
    EXPECT_NEAR(Height(cube), 4.0f, 0.05f);
    EXPECT_EQ(shelf.GetComponent<BoxCollider>()->AttachedBody(), nullptr);
}

TEST_F(PhysicsWorldTest, StaticColliderMovedByItsTransformHoldsWhatLandsWhereItNowIs) {
    SceneObject& slab = Make("Slab", {10, 0, 0});
    AddBox(slab, {4, 1, 4});
    // These frames let the world step with the slab at x = 10 first, so the move below has to
    // reach a collider it already holds.
    Frames(5);
    slab.GetTransform().SetPosition({0, 0, 0});
    SceneObject& cube = MakeCube("Cube", {0, 3, 0});

    Frames(kSettleFrames);

    // The moved slab's top is at 0.5, and half a cube more makes 1.0.
    EXPECT_NEAR(Height(cube), 1.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, BodyAddedToAStaticColliderTakesItOver) {
    SceneObject& box = Make("Box", {0, 3, 0});
    AddBox(box, {1, 1, 1});
    Frames(5);
    // Still at its starting height after five frames, which shows that the box was static before
    // it got a body.
    ASSERT_EQ(Height(box), 3.0f);

    box.AddComponent<RigidBody>();
    Frames(5);

    EXPECT_LT(Height(box), 3.0f);
}

TEST_F(PhysicsWorldTest, ColliderReparentedUnderABodyMovesWithIt) {
    SceneObject& crate = MakeCube("Crate", {0, 10, 0}, {.useGravity = false});
    SceneObject& plank = Make("Plank", {0, 8, 0});
    BoxCollider& plankCollider = AddBox(plank, {1, 1, 1});
    // The plank is a static collider for these frames; reparenting must then hand it over to the
    // crate's body.
    Frames(2);

    plank.GetTransform().SetParent(&crate.GetTransform());
    Frames(2);
    Body(crate).SetVelocity({1, 0, 0});
    Frames(10);

    EXPECT_EQ(plankCollider.AttachedBody(), &Body(crate));
    EXPECT_NEAR(plank.GetTransform().Position().x, crate.GetTransform().Position().x, 1e-4f);
    // Ten steps at 1 unit per second cover about 0.2. Without this check, the match above would
    // also hold if neither had moved.
    EXPECT_GT(crate.GetTransform().Position().x, 0.1f);
}

// One shape to drop. `add` is a function so that each row can choose its own collider type and
// definition.
struct ShapeCase {
    const char* name;
    std::function<void(SceneObject&)> add;
    Vector3 scale;
    float restHeight;  // of the object's origin on a floor at 0
};

class ShapeRestTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRestTest, ShapeRestsOnTheFloorAtItsScaledExtent) {
    MakeFloor();
    SceneObject& object = Make("Shape", {0, 3, 0});
    object.GetTransform().SetLocalScale(GetParam().scale);
    // The angular drag damps spin, which helps round shapes come to rest within the settling time.
    object.AddComponent<RigidBody>(engine::RigidBodyDef{.angularDrag = 1.0f});
    GetParam().add(object);

    Frames(kSettleFrames);

    EXPECT_NEAR(Height(object), GetParam().restHeight, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRestTest,
    ::testing::Values(ShapeCase{"ScaledBox",
                                [](SceneObject& o) {
                                    // Height 2 at a y scale of 0.5 is 1, so the origin rests at
                                    // half of that, 0.5.
                                    o.AddComponent<BoxCollider>(ColliderDef{.size = {1, 2, 1}});
                                },
                                {1, 0.5f, 1},
                                0.5f},
                      ShapeCase{"BoxWithCentre",
                                [](SceneObject& o) {
                                    // The box sits one unit above the object's origin. Its centre
                                    // rests at 0.5, which puts the origin at -0.5, below the
                                    // floor.
                                    o.AddComponent<BoxCollider>(ColliderDef{.center = {0, 1, 0}});
                                },
                                {1, 1, 1},
                                -0.5f},
                      ShapeCase{"ScaledSphere",
                                [](SceneObject& o) { o.AddComponent<engine::SphereCollider>(); },
                                {2, 2, 2},
                                1.0f},
                      ShapeCase{"UprightCapsule",
                                [](SceneObject& o) {
                                    // The height takes in the rounded ends: half of 3 is 1.5, with
                                    // no extra 0.25 for the radius.
                                    o.AddComponent<engine::CapsuleCollider>(
                                        ColliderDef{.radius = 0.25f, .height = 3.0f});
                                },
                                {1, 1, 1},
                                1.5f},
                      ShapeCase{"CapsuleLyingAlongX",
                                [](SceneObject& o) {
                                    // Lying down, it rests on its side, so its radius sets the
                                    // height and its length does not.
                                    o.AddComponent<engine::CapsuleCollider>(
                                        ColliderDef{.direction = Axis::X});
                                },
                                {1, 1, 1},
                                0.5f},
                      ShapeCase{"FlatCylinder",
                                [](SceneObject& o) {
                                    // The y scale flattens only the height; the radius of 2 is
                                    // kept, as x and z are unscaled.
                                    o.AddComponent<engine::CylinderCollider>(ColliderDef{.radius = 2.0f});
                                },
                                {1, 0.1f, 1},
                                0.1f}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

TEST_F(PhysicsWorldTest, BadShapeValuesAreLoggedAndIgnored) {
    SceneObject& object = Make("Ball", {0, 0, 0});
    auto& sphere = object.AddComponent<engine::SphereCollider>();

    // Zero is refused rather than clamped: the default radius of 0.5 stays, and the log names the
    // object and the value.
    sphere.SetRadius(0.0f);

    EXPECT_EQ(sphere.Radius(), 0.5f);
    EXPECT_TRUE(log->Contains("collider on 'Ball': radius must be a positive finite number, not 0"));
}

}  // namespace
}  // namespace physicstest
