#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

class SleepTest : public PhysicsTest {};

TEST_F(SleepTest, ABodyThatStartsAsleepHangsStillUntilSomethingHitsIt) {
    MakeFloor();
    SceneObject& hanging = Make("Hanging", {0, 3, 0});
    hanging.AddComponent<RigidBody>().SetStartsAsleep(true);
    AddBox(hanging, {1, 1, 1});
    Frames(20);
    EXPECT_FLOAT_EQ(Height(hanging), 3.0f);

    // An ordinary cube dropped on it wakes it, and both come down.
    MakeCube("Dropped", {0, 5, 0});
    Frames(150);
    EXPECT_NEAR(Height(hanging), 0.5f, 0.05f);
}

TEST_F(SleepTest, RemovingABodyWakesWhatRestsOnItAndNothingElse) {
    MakeFloor();
    SceneObject& support = MakeCube("Support", {0, 0.5f, 0});
    SceneObject& onTop = MakeCube("OnTop", {0, 1.5f, 0});
    // A hair's breadth from the support, touching only the floor.
    SceneObject& beside = MakeCube("Beside", {0, 0.5f, 1.03f});
    Frames(kSettleFrames);
    ASSERT_TRUE(Body(onTop).IsSleeping());
    ASSERT_TRUE(Body(beside).IsSleeping());

    engine->GetScene().Destroy(support);
    Frames(1);
    EXPECT_FALSE(Body(onTop).IsSleeping()) << "what rested on it wakes";
    EXPECT_TRUE(Body(beside).IsSleeping()) << "what only stood near it sleeps on";
    Frames(60);
    EXPECT_NEAR(Height(onTop), 0.5f, 0.05f);
}

}  // namespace
}  // namespace physicstest
