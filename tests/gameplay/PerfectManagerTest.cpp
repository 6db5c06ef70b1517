/*
 * Feeds a PerfectManager with runs of AddPerfect calls and checks when it puts a tip on screen.
 * Calls made within one window add up in count: 7 are too few for a tip, 16 are enough, and both a
 * shown tip and the end of the window bring count back to 0. The fixture sets up the tip root and
 * the templates before each test, and the tests move simulated time on with Frames and Seconds.
 */
#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "gameplay/PerfectManager.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using KaloGame::PerfectManager;

// The manager with the committed tips under a tip root; 0.02 s frames, so a window lasts 17 frames.
class PerfectManagerTest : public testsupport::EngineTest {
protected:
    PerfectManagerTest() {
        KaloGame::RegisterCoreComponents(engine->GetComponentRegistry());
        engine::SceneObject& root = scene().CreateObject("TipRoot");
        tips = &scene().CreateObject("PerfectManager").AddComponent<PerfectManager>();
        tips->TipRoot = &root.GetTransform();
        for (const char* path : {"Tips/Tip_Perfect", "Tips/Tip_Great", "Tips/Tip_Amazing"}) {
            tips->TipTemplates.push_back(engine->GetResources().Load<engine::Template>(path));
        }
        // A fixed seed makes random draws repeat from run to run, so a failure can be reproduced.
        engine::Random::Seed(7);
    }

    void AddCubes(int cubes) {
        for (int i = 0; i < cubes; ++i) {
            tips->AddPerfect();
        }
    }

    PerfectManager* tips;
};

TEST_F(PerfectManagerTest, SixteenCubesInOneWindowAlwaysShowATipAndSevenNever) {
    for (int round = 0; round < 20; ++round) {
        AddCubes(7);
        EXPECT_EQ(tips->CurrentTip(), nullptr) << "round " << round;
        Frames(20);  // the window closes
        EXPECT_EQ(tips->count, 0);
    }
    int cubes = 0;
    // Stops at the first tip, so cubes ends as the number of calls it took. The cap of 16 keeps
    // the loop finite, and the assertion after it fails if no tip came.
    while (tips->CurrentTip() == nullptr && cubes < 16) {
        tips->AddPerfect();
        ++cubes;
    }
    ASSERT_NE(tips->CurrentTip(), nullptr);
    EXPECT_GT(cubes, 7);
    EXPECT_EQ(tips->count, 0) << "the next window starts empty";
    EXPECT_EQ(tips->CurrentTip()->GetTransform().Parent(), &*tips->TipRoot);
    EXPECT_EQ(PerfectManager::manager.Get(), tips);
}

TEST_F(PerfectManagerTest, WhileATipIsOnScreenAReachedThresholdShowsNothingAndRestartsTheStreak) {
    AddCubes(16);
    engine::SceneObject* first = tips->CurrentTip();
    ASSERT_NE(first, nullptr);
    // No frame runs between the two batches, so the first tip cannot have expired and the same
    // object must still be showing.
    AddCubes(16);
    EXPECT_EQ(tips->CurrentTip(), first);
    EXPECT_EQ(tips->count, 0);
}

TEST_F(PerfectManagerTest, ATipGoesAfterItsDelayAndTheNextOneMayShow) {
    AddCubes(16);
    // A handle instead of a pointer, because the tip is destroyed during the wait and the handle
    // can still be asked afterwards.
    const engine::Handle<engine::SceneObject> first = tips->CurrentTip();
    Seconds(1.3);
    EXPECT_FALSE(first.IsLive());
    AddCubes(16);
    EXPECT_NE(tips->CurrentTip(), nullptr);
}

TEST_F(PerfectManagerTest, TheTipRootsScaleScalesTheTipsParticleEffects) {
    tips->TipRoot->SetLocalScale({2, 2, 2});
    AddCubes(16);
    ASSERT_NE(tips->CurrentTip(), nullptr);
    const auto effects = tips->CurrentTip()->GetComponentsInChildren<engine::ParticleEffect>();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(effects.empty());
    for (const engine::ParticleEffect* effect : effects) {
        EXPECT_EQ(effect->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
    }
}

TEST_F(PerfectManagerTest, TheWindowClosesAThirdOfASecondAfterItsFirstCube) {
    AddCubes(5);
    // All five cubes arrive at the same moment. 16 frames of 0.02 s are still short of a third of
    // a second, the 17th goes past it.
    Frames(16);  // 0.32 s
    EXPECT_EQ(tips->count, 5);
    Frames(1);  // 0.34 s
    EXPECT_EQ(tips->count, 0);
}

}  // namespace
