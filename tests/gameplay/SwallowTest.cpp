/*
 * Follows objects through the hole, from the mouth that drops them to the counter below the floor
 * and on to the level's result. The mouth moves an object to the falling layer, which the floor
 * lets through, and frees a held body if the magnet has it registered. The counter gives bursts,
 * sound and score, lowers its count for cubes, and starts the delayed success or failure. Some
 * tests drop boxes in at the mouth, while others spawn them already inside the counter on the
 * falling layer to skip the fall. Objects with held bodies must exist before the magnet's Init, or
 * the mouth cannot let them go.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gameplay/HoleFixture.h"
#include "gameplay/HoleTriggers.h"
#include "gameplay/Magnite.h"
#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "ui/AudioManager.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using gameplaytest::HoleTest;
using KaloGame::KaloGameState;
namespace layout = KaloGame::StageLayout;

// The hole's mouth and the counter below the floor, on the controller scene with a floor under it.
class SwallowTest : public HoleTest {
protected:
    // The slab makes a fall mean something: its top is at kFloorTop and it spans the hole, so a
    // box gets below it only on a layer the floor ignores.
    void SetUp() override {
        HoleTest::SetUp();
        SceneObject& floor = scene().CreateObject("FloorSlab");
        floor.SetLayer(layout::kFloorLayer);
        floor.GetTransform().SetPosition({0.0f, layout::kFloorTop - 0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>(engine::ColliderDef{.size = {14.0f, 1.0f, 20.0f}});
    }

    // Bursts are attached as children of the counter, so its child count is the number still
    // alive.
    int Bursts() { return static_cast<int>(counter().Object().Children().size()); }
    bool FailScreenOn() { return flow->FailScreen->Object().ActiveSelf(); }
    bool SuccScreenOn() { return flow->SuccScreen->Object().ActiveSelf(); }
};

TEST_F(SwallowTest, ACubePushedIntoTheMouthFallsThroughTheFloorBurstsOnceIsCountedOnceAndGoes) {
    const float countBefore = counter().count;
    const int scoreBefore = flow->Score();
    // On the floor beside the mouth, pushed towards its centre.
    engine::RigidBody& body = SpawnBox("Pushed", "Cube", {kHole.x, 0.25f, kHole.z + 1.5f});
    body.SetVelocity({0.0f, 0.0f, -3.0f});
    const engine::Handle<SceneObject> cube = &body.Object();

    bool fell = false;
    int mostBursts = 0;
    float countWhileInside = countBefore;
    // The condition doubles as a probe: it samples the cube before every frame and ends the run
    // once the cube is gone.
    ASSERT_TRUE(RunUntil([&] {
        if (!cube.IsLive()) {
            return true;
        }
        fell = fell || cube->GetTransform().Position().y < layout::kFloorTop - 1.0f;
        mostBursts = std::max(mostBursts, Bursts());
        if (Bursts() > 0) {
            countWhileInside = std::max(countWhileInside, counter().count);
        }
        return false;
    }));
    EXPECT_TRUE(fell);
    EXPECT_EQ(mostBursts, 1);
    EXPECT_EQ(countWhileInside, countBefore) << "counted only on leaving the counter";
    EXPECT_EQ(counter().count, countBefore - 1.0f);
    EXPECT_EQ(flow->Score(), scoreBefore + KaloGame::StageBottom::kCubeScore);
    // The burst outlives its cube and stays under the counter, so the colour it took from the box
    // can still be read.
    EXPECT_EQ(counter().Object().GetComponentInChildren<engine::ParticleEffect>()->StartColor(), kBoxColor);
}

TEST_F(SwallowTest, TheSeventhCubeInAtOnceGetsNoBurstButEveryCubeIsCounted) {
    const float countBefore = counter().count;
    const int scoreBefore = flow->Score();
    // One more than the burst limit, so exactly one cube has to go without.
    constexpr int kCubes = KaloGame::StageBottom::kMaxBursts + 1;
    for (int i = 0; i < kCubes; ++i) {
        // Lays the cubes out three to a row, 0.8 apart, which leaves 0.3 between boxes of side
        // 0.5. Cube 5, for example, gets dx = 0.8 and dz = 0.
        SpawnBox("Cube" + std::to_string(i), "Cube",
                 InCounter(-0.8f + 0.8f * (i % 3), -0.8f + 0.8f * (i / 3)), layout::kFallingLayer);
    }
    // Two frames let the counter notice every cube while all the bursts are still alive.
    Frames(2);
    EXPECT_EQ(Bursts(), KaloGame::StageBottom::kMaxBursts);
    // The count is a float but moves in whole steps, so comparing it exactly is sound.
    ASSERT_TRUE(RunUntil([&] { return counter().count == countBefore - kCubes; }, 100));
    EXPECT_EQ(flow->Score(), scoreBefore + kCubes * KaloGame::StageBottom::kCubeScore);
    EXPECT_TRUE(RunUntil([&] { return Bursts() == 0; }, 100)) << "bursts remove themselves";
}

TEST_F(SwallowTest, EachBurstPlaysTheSwallowSoundAndACubeWithoutABurstPlaysNone) {
    auto& audio = scene().CreateObject("AudioManager").AddComponent<KaloGame::AudioManager>();
    Frames(1);
    constexpr int kCubes = KaloGame::StageBottom::kMaxBursts + 1;
    for (int i = 0; i < kCubes; ++i) {
        SpawnBox("Cube" + std::to_string(i), "Cube",
                 InCounter(-0.8f + 0.8f * (i % 3), -0.8f + 0.8f * (i / 3)), layout::kFallingLayer);
    }
    Frames(2);

    std::vector<std::string> playing;
    // Sounds that overlap each need a source of their own, so the number of playing sources is the
    // number of swallow sounds. Idle sources are passed over.
    for (const engine::Handle<engine::AudioSource>& source : audio.audioSourceList) {
        if (source->IsPlaying()) {
            playing.push_back(source->Clip()->name);
            EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
        }
    }
    EXPECT_EQ(Bursts(), KaloGame::StageBottom::kMaxBursts);
    EXPECT_EQ(playing.size(), static_cast<size_t>(KaloGame::StageBottom::kMaxBursts));
    EXPECT_THAT(playing, ::testing::Each(::testing::Eq("Swallow")));
}

TEST_F(SwallowTest, CountedCubesStayOnlyOnIgnoredLayers) {
    struct Case {
        int mask;
        bool destroyed;
    };
    // The mask holds one bit per layer. The cube is on the falling layer, so only that bit spares
    // it, and the resting bit makes no difference with or without it.
    const Case cases[] = {{0, true},
                          {1 << layout::kRestingLayer, true},
                          {1 << layout::kFallingLayer, false},
                          {(1 << layout::kFallingLayer) | (1 << layout::kRestingLayer), false}};
    for (const Case& c : cases) {
        counter().IgnoreLayerMask = c.mask;
        const float countBefore = counter().count;
        // A handle, because in half of the cases the cube is destroyed and a plain reference would
        // dangle.
        const engine::Handle<SceneObject> cube =
            &SpawnBox("Masked", "Cube", InCounter(), layout::kFallingLayer).Object();
        ASSERT_TRUE(RunUntil([&] { return counter().count < countBefore; }, 100)) << c.mask;
        // Gives the removal a frame to take effect after the count has dropped.
        Frames(1);
        EXPECT_EQ(!cube.IsLive(), c.destroyed) << c.mask;
        if (cube.IsLive()) {
            scene().Destroy(*cube);
        }
    }
}

TEST_F(SwallowTest, TheLastCubeStartsTheDelayedSuccessAndProgressReachesOne) {
    SetCubeNum(2);
    const int level = user().LevelNum();
    EXPECT_EQ(flow->Progress(), 0.0f);
    SpawnBox("First", "Cube", InCounter(-0.5f), layout::kFallingLayer);
    // Waits for the first cube before spawning the last, to see the halfway state: one of two
    // counted gives 0.5.
    ASSERT_TRUE(RunUntil([&] { return counter().count == 1.0f; }, 100));
    EXPECT_EQ(flow->Progress(), 0.5f);
    EXPECT_EQ(flow->GameScreen->ProgressBar->FillAmount(), 0.5f) << "the bar follows every counted cube";
    EXPECT_EQ(flow->GameScreen->Score->Text(), std::to_string(flow->Score()));
    EXPECT_FALSE(flow->IsCallPending("GameSuccess"));

    SpawnBox("Last", "Cube", InCounter(0.5f), layout::kFallingLayer);
    ASSERT_TRUE(RunUntil([&] { return counter().count == 0.0f; }, 100));
    EXPECT_EQ(flow->Progress(), 1.0f);
    EXPECT_EQ(flow->GameScreen->ProgressBar->FillAmount(), 1.0f);
    EXPECT_TRUE(flow->IsCallPending("GameSuccess"));
    EXPECT_TRUE(flow->SuccessCircleFx->IsPlaying());
    // The probes at 0.9 and 1.1 seconds stand either side of the one-second delay.
    Seconds(0.9);
    EXPECT_EQ(flow->GameState, KaloGameState::Gaming);
    Seconds(0.2);
    EXPECT_EQ(flow->GameState, KaloGameState::Result);
    EXPECT_TRUE(SuccScreenOn());
    // The stored level moves on with the result, not when the last cube is counted.
    EXPECT_EQ(user().LevelNum(), level + 1);

    // One cube more than the level holds still scores; progress stays at 1.
    const int score = flow->Score();
    SpawnBox("Extra", "Cube", InCounter(), layout::kFallingLayer);
    ASSERT_TRUE(RunUntil([&] { return counter().count == -1.0f; }, 100));
    EXPECT_EQ(flow->Score(), score + KaloGame::StageBottom::kCubeScore);
    // Three cubes counted out of two would be 1.5 if progress were not capped.
    EXPECT_EQ(flow->Progress(), 1.0f);
}

TEST_F(SwallowTest, ALevelWithoutCubesShowsFullProgressAndNoLevelShowsNone) {
    // With no cubes the share counted would be zero divided by zero, so full progress has to be
    // chosen as a case of its own.
    SetCubeNum(0);
    EXPECT_EQ(flow->Progress(), 1.0f);
    // Progress also has to cope with the stage object being gone, and then reports nothing done.
    scene().Destroy(flow->GetStage()->Object());
    Frames(1);
    EXPECT_EQ(flow->Progress(), 0.0f);
}

TEST_F(SwallowTest, ABombFailsTheLevelOneSecondLaterEvenWithASuccessPending) {
    SetCubeNum(1);
    const int level = user().LevelNum();
    SpawnBox("Last", "Cube", InCounter(), layout::kFallingLayer);
    // The success must be waiting before the bomb arrives, as the test is about the bomb replacing
    // it.
    ASSERT_TRUE(RunUntil([&] { return flow->IsCallPending("GameSuccess"); }, 100));

    const engine::Handle<SceneObject> bomb =
        &SpawnBox("Bomb", "Bomb", InCounter(0.5f), layout::kFallingLayer).Object();
    // Allows only ten frames, far fewer than the cubes get, since the failure is started soon
    // after the bomb enters the counter.
    ASSERT_TRUE(RunUntil([&] { return flow->IsCallPending("GameFail"); }, 10));
    EXPECT_FALSE(flow->IsCallPending("GameSuccess"));
    EXPECT_EQ(Bursts(), 2) << "a bomb gets its burst too";
    Seconds(0.9);
    EXPECT_EQ(flow->GameState, KaloGameState::Gaming);
    // By now 2.4 seconds have passed since the failure was started, so a success that had survived
    // would have come through and raised the level.
    Seconds(1.5);
    EXPECT_EQ(flow->GameState, KaloGameState::Result);
    EXPECT_TRUE(FailScreenOn());
    EXPECT_FALSE(SuccScreenOn());
    EXPECT_EQ(user().LevelNum(), level);
    EXPECT_TRUE(bomb.IsLive()) << "a bomb is not destroyed by the counter";
}

// A cube, a bomb and the parts of composites reaching the mouth, and what they are on once past it.
TEST_F(SwallowTest, TheMouthDropsLooseCubesBombsAndWholeCompositesOnly) {
    struct Case {
        const char* what;
        const char* tag;
        bool withChild;
        bool held;  // kinematic until the mouth lets it go
        int layerInMouth;
    };
    // Only a childless cube or a bomb is dropped on its own. A cube with a child or an untagged
    // box stays on the resting layer, even with its centre in the mouth.
    const Case cases[] = {{"loose cube", "Cube", false, false, layout::kFallingLayer},
                          {"cube with a child", "Cube", true, false, layout::kRestingLayer},
                          {"untagged box", "", false, false, layout::kRestingLayer},
                          {"held bomb", "Bomb", false, true, layout::kFallingLayer}};
    for (const Case& c : cases) {
        // Starts well above the mouth and without gravity, so it hangs there until it has been
        // registered.
        engine::RigidBody& body = SpawnBox(c.what, c.tag, {kHole.x, 2.0f, kHole.z}, layout::kRestingLayer,
                                           {.useGravity = false, .kinematic = c.held});
        if (c.withChild) {
            scene().CreateObject("Decoration", &body.GetTransform());
        }
        // Registers the new body with the magnet, which the held bomb needs before the mouth can
        // release it.
        magnet().Init();
        // Moving it now makes the box enter the mouth after registration, not before.
        body.GetTransform().SetPosition({kHole.x, 0.3f, kHole.z});
        Frames(2);
        EXPECT_EQ(body.Object().Layer(), c.layerInMouth) << c.what;
        // Only the bomb started out held, so this shows its release; the other bodies were free
        // from the beginning.
        EXPECT_FALSE(body.IsKinematic()) << c.what;
        scene().Destroy(body.Object());
        Frames(1);
    }
}

TEST_F(SwallowTest, ACompositeFallsAsAWholeAndADestoyedParentStaysOnTheFallingLayer) {
    struct Case {
        const char* parentTag;
        int layerBelowMouth;
    };
    const Case cases[] = {{"", layout::kRestingLayer}, {"Destoyed", layout::kFallingLayer}};
    for (const Case& c : cases) {
        // Two parts on one held body, only one of them over the mouth at first.
        SceneObject& composite = scene().CreateObject("Composite");
        composite.SetTag(c.parentTag);
        composite.SetLayer(layout::kRestingLayer);
        // Centred on the mouth's edge with parts 0.3 to either side. Each part reaches 0.25 from
        // its own centre, so one ends 0.05 inside the edge and the other starts 0.05 outside it.
        composite.GetTransform().SetPosition({kHole.x + layout::kHoleMouthRadius, 0.3f, kHole.z});
        for (const float dx : {-0.3f, 0.3f}) {
            SceneObject& part = scene().CreateObject("Part", &composite.GetTransform());
            // This tag marks a box as part of a composite, whose parent is the one to be dropped.
            part.SetTag("change");
            part.GetTransform().SetLocalPosition({dx, 0.0f, 0.0f});
            part.AddComponent<engine::BoxCollider>(engine::ColliderDef{.size = Vector3::One() * kCubeSide});
        }
        // The parts have colliders but no bodies of their own; they move with the parent's body,
        // which is held until the mouth frees it.
        auto& body = composite.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.kinematic = true});
        magnet().Init();

        ASSERT_TRUE(RunUntil(
            [&] {
                // Waits until the parent is a full unit below the bottom of the mouth, so that the
                // layer it has after leaving can be checked.
                return composite.GetTransform().Position().y <
                       kHole.y + KaloGame::HoleTriggers::kMouthBottom - 1.0f;
            },
            200))
            << c.parentTag;
        EXPECT_FALSE(body.IsKinematic());
        // The outer part began beyond the edge, so finding it below the floor too shows that it
        // was not left behind.
        for (const auto& part : composite.Children()) {
            EXPECT_LT(part->GetTransform().Position().y, layout::kFloorTop - 1.0f) << "the whole falls";
        }
        // Past the mouth a plain parent is back on the resting layer, while one tagged "Destoyed"
        // keeps the falling layer.
        EXPECT_EQ(composite.Layer(), c.layerBelowMouth) << c.parentTag;
        scene().Destroy(composite);
        Frames(1);
    }
}

TEST_F(SwallowTest, AnUnregisteredHeldObjectAtTheMouthIsNamedInTheLogAndStaysHeld) {
    // Spawned directly in the mouth with no Init afterwards, so the magnet's table has no entry
    // for it.
    engine::RigidBody& bomb =
        SpawnBox("StrayBomb", "Bomb", {kHole.x, 0.3f, kHole.z}, layout::kRestingLayer, {.kinematic = true});
    Frames(2);
    EXPECT_TRUE(log->Contains("ObjectsCtrl: StrayBomb has no rigid body registered with the magnet"));
    // Without a table entry there is no body to release, yet the layer still changes: the two
    // steps do not depend on each other.
    EXPECT_TRUE(bomb.IsKinematic());
    EXPECT_EQ(bomb.Object().Layer(), layout::kFallingLayer);
}

}  // namespace
