/*
 * Runs engines on fixed frame lengths and checks how frames turn into fixed steps, game time, real
 * time and system callbacks. A StepCounter component records the fixed steps it receives, and a
 * ChangingSystem alters the engine's list of systems while being called from it. Results are exact
 * because frame length, time scale and frame count are set by the tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::EngineSettings;

struct StepCounter : Component {
    int fixedSteps = 0;
    std::vector<float> fixedDeltas;
    void FixedUpdate() override {
        ++fixedSteps;
        // Recorded inside the step, since DeltaTime has another value once the step is over.
        fixedDeltas.push_back(GetEngine().Time().DeltaTime());
    }
};

StepCounter& AddCounter(Engine& engine) {
    return engine.GetScene().CreateObject("counter").AddComponent<StepCounter>();
}

TEST(FrameLoopTest, FixedStepsFollowAccumulatedGameTime) {
    struct Case {
        double frameSeconds;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // The step is 0.02 seconds, and the first frame contributes nothing. For 0.05 that leaves 20
    // frames, or 1 second, hence 50 steps. For 0.5 each of the 2 remaining frames would need 25
    // steps, but the cap allows 8, giving 16.
    const Case cases[] = {
        {0.02, 1.0f, 51, 50},   // one step per frame (the first frame runs none: not started yet)
        {0.01, 1.0f, 101, 50},  // one step every other frame
        {0.05, 1.0f, 21, 50},   // two or three steps per frame
        {0.02, 0.5f, 101, 50},  // half speed
        {0.02, 0.0f, 100, 0},   // stopped
        {0.5, 1.0f, 3, 16},     // capped at 8 steps per frame; the backlog is dropped
    };
    for (const Case& c : cases) {
        EngineSettings settings;
        settings.frameSeconds = c.frameSeconds;
        // A new engine for each case, so no leftover time carries over.
        Engine engine(settings);
        engine.Time().SetTimeScale(c.timeScale);
        StepCounter& counter = AddCounter(engine);
        engine.RunFrames(c.frames);
        EXPECT_EQ(counter.fixedSteps, c.expectedSteps)
            << "frame " << c.frameSeconds << " scale " << c.timeScale;
    }
}

TEST(FrameLoopTest, DeltaTimeInsideFixedStepIsTheFixedStep) {
    EngineSettings settings;
    settings.frameSeconds = 1.0 / 60.0;
    Engine engine(settings);
    StepCounter& counter = AddCounter(engine);
    engine.RunFrames(10);
    ASSERT_FALSE(counter.fixedDeltas.empty());
    for (float delta : counter.fixedDeltas) {
        EXPECT_FLOAT_EQ(delta, 0.02f);
    }
    // Once the frame is over, DeltaTime is the frame's own length again.
    EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), static_cast<float>(1.0 / 60.0));
}

TEST(FrameLoopTest, VirtualClockIsDeterministicAndDrivesLocalTime) {
    EngineSettings settings;
    // A quarter second is exact in binary, so 8 frames add up to exactly 2 seconds.
    settings.frameSeconds = 0.25;
    Engine engine(settings);
    const auto start = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    engine.Time().SetStartWallTime(start);
    engine.RunFrames(8);
    EXPECT_EQ(engine.Time().FrameCount(), 8u);
    EXPECT_DOUBLE_EQ(engine.Time().RealTime(), 2.0);
    EXPECT_DOUBLE_EQ(engine.Time().Time(), 2.0);
    EXPECT_EQ(engine.Time().LocalNow() - start, std::chrono::seconds(2));
}

TEST(FrameLoopTest, RealTimeGoesOnWhenGameTimeStops) {
    Engine engine;
    engine.Time().SetTimeScale(0.0f);
    // This returns although game time stands still, so it counts real time.
    engine.RunSeconds(1.0);
    EXPECT_NEAR(engine.Time().RealTime(), 1.0, 1e-9);
    EXPECT_EQ(engine.Time().Time(), 0.0);
    EXPECT_EQ(engine.Time().DeltaTime(), 0.0f);
    EXPECT_GT(engine.Time().UnscaledDeltaTime(), 0.0f);
}

}  // namespace

// A system that, when told of a frame, adds or removes others, as services attaching on demand do.
struct ChangingSystem : engine::EngineSystem {
    Engine& engine;
    std::vector<std::unique_ptr<ChangingSystem>> added;
    ChangingSystem* removes = nullptr;
    int adds = 0;
    int frames = 0;
    // Registers itself on construction and unregisters on destruction, so the engine must outlive
    // it.
    explicit ChangingSystem(Engine& owner) : engine(owner) { engine.AddSystem(*this); }
    ~ChangingSystem() override { engine.RemoveSystem(*this); }
    void OnFrameStart() override {
        ++frames;
        // Systems added here have adds at 0 and add none themselves, so the number grows by 16 a
        // frame instead of multiplying.
        for (int i = 0; i < adds; ++i) {
            added.push_back(std::make_unique<ChangingSystem>(engine));
        }
        if (removes != nullptr) {
            // Runs again every frame, and the removed system's destructor repeats it, so removing
            // an absent system must be harmless.
            engine.RemoveSystem(*removes);
        }
    }
};

TEST(FrameLoopTest, ASystemMayAddAndRemoveSystemsWhileItIsTold) {
    Engine engine{EngineSettings{}};
    // Built before the other, and so registered and told earlier within a frame.
    ChangingSystem removed(engine);
    ChangingSystem first(engine);
    first.removes = &removed;
    // Enough of them each frame that the engine's list must grow.
    first.adds = 16;
    engine.RunFrames(5);
    EXPECT_EQ(first.frames, 5);
    // Told in the first frame, before the first removed it; never after.
    EXPECT_EQ(removed.frames, 1);
    ASSERT_FALSE(first.added.empty());
    // Added during frame 1, it is told in frames 2 to 5.
    EXPECT_EQ(first.added.front()->frames, 4) << "told from the frame after it was added";
}
