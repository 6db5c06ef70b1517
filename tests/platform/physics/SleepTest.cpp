#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

class SleepTest : public PhysicsTest {
protected:
    static constexpr float kYank = 600.0f;
};

TEST_F(SleepTest, ABodyThatStartsAsleepHangsStillUntilSomethingHitsIt) {
    MakeFloor();
    // Asleep from its definition, or told so once it is on its object and in the world.
    SceneObject& fromDef = Make("FromDef", {-3, 3, 0});
    fromDef.AddComponent<RigidBody>(engine::RigidBodyDef{.startsAsleep = true});
    SceneObject& toldLater = Make("ToldLater", {3, 3, 0});
    toldLater.AddComponent<RigidBody>().SetStartsAsleep(true);
    SceneObject* const hanging[] = {&fromDef, &toldLater};
    for (SceneObject* cube : hanging) {
        AddBox(*cube, {1, 1, 1});
    }
    Frames(20);
    for (const SceneObject* cube : hanging) {
        EXPECT_FLOAT_EQ(Height(*cube), 3.0f) << cube->Name();
    }

    // An ordinary cube dropped on each wakes it, and both come down.
    MakeCube("Dropped", {-3, 5, 0});
    MakeCube("Dropped", {3, 5, 0});
    Frames(150);
    for (const SceneObject* cube : hanging) {
        EXPECT_NEAR(Height(*cube), 0.5f, 0.05f) << cube->Name();
    }
}

TEST_F(SleepTest, ASleepingCubeFallsWhenTheStackUnderItIsPulledAway) {
    MakeFloor();
    std::vector<SceneObject*> stack;
    for (int level = 0; level < 3; ++level) {
        SceneObject& cube = Make("Cube", {0, 0.2f + 0.4f * static_cast<float>(level), 0});
        cube.AddComponent<RigidBody>(engine::RigidBodyDef{.startsAsleep = true});
        AddBox(cube, {0.4f, 0.4f, 0.4f});
        stack.push_back(&cube);
    }
    Frames(5);

    // The two below yanked out sideways, as the magnet does with what it reaches: gone before the top
    // one has gathered any speed.
    for (int i = 0; i < 10; ++i) {
        for (int level = 0; level < 2; ++level) {
            Body(*stack[static_cast<size_t>(level)]).AddForce({kYank, 0, 0}, engine::ForceMode::Acceleration);
        }
        Frames(1);
    }
    Frames(100);

    EXPECT_LT(Height(*stack.back()), 0.3f) << "it came down once nothing held it up";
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
