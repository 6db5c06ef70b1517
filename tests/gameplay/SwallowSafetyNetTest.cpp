/*
 * Checks the net that catches cubes the counter below the hole misses. A falling cube that sticks
 * over the opening, or drops far below, is counted and removed, while a resting cube outside the
 * stage is put back in the middle without being counted. Tests place a cube by hand, wait in
 * multiples of the net's own periods, then compare the counter and ask a handle whether the cube
 * still exists. The magnet is switched off throughout so that positions stay as set.
 */
#include "gameplay/SwallowSafetyNet.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/HoleFixture.h"
#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using gameplaytest::HoleTest;
namespace layout = KaloGame::StageLayout;
using Net = KaloGame::SwallowSafetyNet;

// The hole in play over the stage's floor slab, with what a test wedges in it.
class SwallowSafetyNetTest : public HoleTest {
protected:
    void SetUp() override {
        HoleTest::SetUp();
        SceneObject& floor = scene().CreateObject("FloorSlab");
        floor.SetLayer(layout::kFloorLayer);
        floor.GetTransform().SetPosition({0.0f, layout::kFloorTop - 0.5f * layout::kFloorThickness, 0.0f});
        floor.AddComponent<engine::BoxCollider>(
            engine::ColliderDef{.size = {14.0f, layout::kFloorThickness, 20.0f}});
        // Five is more than a single test here counts, so the level does not end midway unless a
        // test sets its own number.
        SetCubeNum(5);
        // Its pull would drag a cube off where a test puts it.
        magnet().Object().SetActive(false);
    }

    // A still ledge, its top at `top`, for a cube to stick on.
    void Ledge(Vector3 centre, float top) {
        // The ledge is 0.1 thick and centred 0.05 below `top`, so its upper face lies exactly
        // there.
        SceneObject& ledge = scene().CreateObject("Ledge");
        ledge.GetTransform().SetPosition({centre.x, top - 0.05f, centre.z});
        ledge.AddComponent<engine::BoxCollider>(engine::ColliderDef{.size = {0.6f, 0.1f, 0.6f}});
    }

    // Returns a handle because the net may destroy the cube, and the handle can still be asked
    // whether it is live.
    engine::Handle<SceneObject> FallingCube(Vector3 at) {
        return &SpawnBox("Cube_9", "Cube", at, layout::kFallingLayer).Object();
    }
};

TEST_F(SwallowSafetyNetTest, ACubeStuckInTheHoleIsCountedOnceItHasStoppedGoingDownAndOneOnTheRimIsNot) {
    struct Case {
        const char* where;
        Vector3 at;
        float ledgeTop;  // no ledge when above the cube: the shaft's own rim holds it
        bool counted;
    };
    // A cube reaches 0.25 below its centre: the first starts with its underside at -0.55 and drops
    // 0.05 onto its ledge at -0.6, while the second, at 0.3, touches its ledge at 0.05 from the
    // start.
    const Case cases[] = {
        {"over the opening, below the floor", {kHole.x, -0.3f, kHole.z}, -0.6f, true},
        {"over the opening, high in the mouth", {kHole.x + 0.5f, 0.3f, kHole.z}, 0.05f, true},
        {"on the shaft's rim beside the opening", {kHole.x + 1.2f, 0.2f, kHole.z}, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.ledgeTop < c.at.y) {
            Ledge(c.at, c.ledgeTop);
        }
        const float before = counter().count;
        const engine::Handle<SceneObject> cube = FallingCube(c.at);
        // Still falling onto its ledge, then lying there: not yet.
        Seconds(0.5 * Net::kStuckSeconds);
        EXPECT_EQ(counter().count, before);
        // In all 1.5 stuck periods plus two checks have now passed, which leaves time for the
        // short drop and for a check that falls just before the period is up.
        Seconds(Net::kStuckSeconds + 2.0 * Net::kCheckSeconds);
        EXPECT_EQ(counter().count, c.counted ? before - 1.0f : before);
        EXPECT_EQ(!cube.IsLive(), c.counted);
        Seconds(2.0);
        EXPECT_EQ(counter().count, c.counted ? before - 1.0f : before) << "counted at most once";
        if (cube.IsLive()) {
            // A cube left on the rim is removed so that it cannot disturb the next case.
            scene().Destroy(*cube);
        }
        Frames(1);
    }
}

TEST_F(SwallowSafetyNetTest, ACubeThatFellFarBelowTheHoleIsCountedAtOnceAndTheLastEndsTheLevel) {
    SetCubeNum(1);
    // Beside the shaft, so that it never passes the counter.
    const engine::Handle<SceneObject> cube = FallingCube({kHole.x + 4.0f, -Net::kLostDepth - 1.0f, kHole.z});
    // Two check periods suffice, as a lost cube does not wait out the stuck period.
    Seconds(2.0 * Net::kCheckSeconds);
    EXPECT_FALSE(cube.IsLive());
    EXPECT_EQ(counter().count, 0.0f);
    EXPECT_EQ(flow->Progress(), 1.0f);
    EXPECT_TRUE(flow->IsCallPending("GameSuccess"));
}

TEST_F(SwallowSafetyNetTest, ACubeThatLeftTheStageIsPutBackInItsMiddleUncounted) {
    struct Case {
        const char* where;
        Vector3 at;
    };
    const Case cases[] = {
        {"below the floor slab", {3.0f, -3.0f, 2.0f}},
        {"on the floor beyond the fence", {0.0f, 0.25f, layout::kFenceRadius + 2.0f}},
        {"far out in the air", {40.0f, 3.0f, -40.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const float before = counter().count;
        engine::RigidBody& body =
            SpawnBox("Cube_3", "Cube", c.at, layout::kRestingLayer, {.useGravity = false});
        Seconds(2.0 * Net::kCheckSeconds);
        const Vector3 now = body.GetTransform().Position();
        EXPECT_NEAR(now.x, layout::kStageCenter.x, 1e-3f);
        // The stage centre is a flat point whose y is the world's z.
        EXPECT_NEAR(now.z, layout::kStageCenter.y, 1e-3f);
        EXPECT_NEAR(now.y, layout::kFloorTop + Net::kPutBackHeight, 1e-3f);
        // The put-back also clears the speed; otherwise the cube could drift straight out again.
        EXPECT_EQ(body.Velocity().Length(), 0.0f);
        EXPECT_EQ(counter().count, before);
        scene().Destroy(body.Object());
        Frames(1);
    }
}

TEST_F(SwallowSafetyNetTest, ACubeTheCounterCountedAndKeptIsNotCountedAgainAsItFallsOn) {
    // Ignoring the falling layer makes the counter count the cube without destroying it, so it
    // goes on down to where the net would find it lost.
    counter().IgnoreLayerMask = 1 << layout::kFallingLayer;
    const float before = counter().count;
    const engine::Handle<SceneObject> cube = FallingCube(InCounter());
    ASSERT_TRUE(RunUntil([&] { return counter().count < before; }, 100));
    // On past the lost depth and lying wherever it lands: the counter had it already.
    Seconds(3.0);
    ASSERT_TRUE(cube.IsLive());
    // Shows that the cube really reached the net's range, without which the unchanged count would
    // prove nothing.
    EXPECT_LT(cube->GetTransform().Position().y, -Net::kLostDepth);
    EXPECT_EQ(counter().count, before - 1.0f);
}

}  // namespace
