/*
 * Checks who is told of a collision and what the event says. A collider has to ask for reports,
 * through its definition or a setter, and an EventLog on the same object records what arrives. The
 * tests drop a cube, run enough frames for it to land or fall through, and then read the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CollisionEventTest : public PhysicsTest {};

TEST_F(CollisionEventTest, CubeThatAsksGetsOneEnterWhenItLandsNamingTheFloor) {
    MakeFloor();
    // Asked in its collider's definition, or once the collider is in the world.
    SceneObject& fromDef = Make("FromDef", {-3, 2, 0});
    fromDef.AddComponent<RigidBody>();
    fromDef.AddComponent<BoxCollider>(engine::ColliderDef{.reportsCollisions = true});
    SceneObject& askedLater = MakeCube("AskedLater", {3, 2, 0});
    askedLater.GetComponent<BoxCollider>()->SetReportsCollisions(true);
    const EventLog* logs[] = {&fromDef.AddComponent<EventLog>(), &askedLater.AddComponent<EventLog>()};

    Frames(kSettleFrames);

    for (const EventLog* events : logs) {
        SCOPED_TRACE(events->Name());
        // Exactly one entry: lying on the floor afterwards must not add more. The assertion also
        // guards the front() calls below against an empty log.
        ASSERT_THAT(events->Kinds(), ElementsAre("collision"));
        EXPECT_EQ(events->records.front().other, "Floor");
        // From the floor towards the cube.
        EXPECT_NEAR(events->records.front().normal.y, 1.0f, 1e-3f);
    }
}

TEST_F(CollisionEventTest, ColliderThatDoesNotAskGetsNothing) {
    MakeFloor();
    SceneObject& cube = MakeCube("Cube", {0, 2, 0});
    EventLog& events = cube.AddComponent<EventLog>();

    // Two seconds of steps, while a drop from height 2 takes about 0.64 s, so the log is empty
    // although the cube has landed.
    Frames(100);

    EXPECT_THAT(events.records, IsEmpty());
}

TEST_F(CollisionEventTest, StaticColliderThatAsksHearsOfTheCubeLandingOnIt) {
    SceneObject& floor = MakeFloor();
    floor.GetComponent<BoxCollider>()->SetReportsCollisions(true);
    EventLog& events = floor.AddComponent<EventLog>();
    MakeCube("Cube", {0, 2, 0});

    Frames(100);

    ASSERT_THAT(events.Kinds(), ElementsAre("collision"));
    EXPECT_EQ(events.records.front().other, "Cube");
    // The normal points from the other object towards the one that hears of it, so the floor gets
    // -1 where a cube gets +1.
    EXPECT_NEAR(events.records.front().normal.y, -1.0f, 1e-3f);
}

TEST_F(CollisionEventTest, LeavingAndTouchingAgainGivesASecondEnter) {
    MakeFloor();
    SceneObject& cube = MakeCube("Cube", {0, 2, 0});
    cube.GetComponent<BoxCollider>()->SetReportsCollisions(true);
    EventLog& events = cube.AddComponent<EventLog>();
    Frames(100);

    // Thrown up at 5, the cube is back after about 2 * 5 / 9.81 = 1.02 s, some 51 steps, so the
    // second landing fits in the 100 frames.
    Body(cube).SetVelocity({0, 5, 0});
    Frames(100);

    EXPECT_THAT(events.Kinds(), ElementsAre("collision", "collision"));
}

TEST_F(CollisionEventTest, CubesOnLayersThatDoNotMeetPassThroughEachOther) {
    engine::PhysicsSettings settings;
    settings.layers.SetLayersCollide(2, kRestingLayer, false);
    // The layer rules go in with the new world, so it is made before the objects that are to live
    // in it.
    CreateWorld(settings);
    MakeFloor();
    SceneObject& ghost = MakeCube("Ghost", {0, 2, 0});
    ghost.SetLayer(2);
    ghost.GetComponent<BoxCollider>()->SetReportsCollisions(true);
    EventLog& events = ghost.AddComponent<EventLog>();

    Frames(60);

    EXPECT_THAT(events.records, IsEmpty());
    // After 60 steps, 1.2 s, a free fall covers about 7 units, so the ghost is near -5. A floor
    // that stopped it would have kept it above this limit.
    EXPECT_LT(Height(ghost), -2.0f);
}

}  // namespace
}  // namespace physicstest
