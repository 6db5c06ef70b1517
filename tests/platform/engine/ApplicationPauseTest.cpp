/*
 * Checks how pause events from the window reach components and what a pause does to the clocks.
 * Queue puts events into the engine's input, and they take effect when the next frame runs.
 * Components are then told about a change of state, not about each event. PauseListener records
 * these calls in order, while ClockWatcher counts what advances with game time and with real time.
 * A test therefore runs one frame first, so that its components are started before a pause
 * arrives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PauseListener : public engine::Component {
public:
    std::vector<bool> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Counts what moves with game time and what with real time.
class ClockWatcher : public engine::Component {
public:
    int fixedSteps = 0;
    int gameWaitsDone = 0;
    int realWaitsDone = 0;
    bool callDone = false;

    // Starts three waits of the same length, so that one pause can be checked against a game-time
    // routine, a real-time routine and a scheduled call. Each of them leaves its own mark when it
    // is due.
    void StartWaits(float seconds) {
        StartRoutine(WaitGame(seconds));
        StartRoutine(WaitReal(seconds));
        ScheduleCall("Due", seconds, [this] { callDone = true; });
    }

protected:
    void FixedUpdate() override { ++fixedSteps; }

private:
    engine::Routine WaitGame(float seconds) {
        co_await engine::WaitSeconds{seconds};
        ++gameWaitsDone;
    }
    engine::Routine WaitReal(float seconds) {
        co_await engine::WaitRealSeconds{seconds};
        ++realWaitsDone;
    }
};

// The backend's window events reach the components through the input queue, as the window feeds them.
class ApplicationPauseTest : public testsupport::EngineTest {
protected:
    PauseListener& AddListener() { return scene().CreateObject("listener").AddComponent<PauseListener>(); }
    // No frame runs between the events of one call, so they are applied together in the next
    // frame.
    void Queue(std::initializer_list<bool> events) {
        for (const bool paused : events) {
            engine->GetInput().QueueApplicationPause(paused);
        }
    }
};

TEST_F(ApplicationPauseTest, EachChangeOfThePauseStateReachesTheComponentsOnceInTheNextFrame) {
    PauseListener& listener = AddListener();
    Frames(1);

    Queue({true});
    EXPECT_THAT(listener.calls, IsEmpty()) << "queued events wait for the next frame";
    Frames(1);
    EXPECT_THAT(listener.calls, ElementsAre(true));
    EXPECT_TRUE(engine->GetInput().ApplicationPaused());

    // A minimise that also takes the focus, over two frames: still one pause.
    Queue({true});
    Frames(1);
    Queue({true});
    Frames(3);
    EXPECT_THAT(listener.calls, ElementsAre(true));

    // Two returns in one frame make a single call, since the second one changes nothing.
    Queue({false, false});
    Frames(1);
    EXPECT_THAT(listener.calls, ElementsAre(true, false));
    EXPECT_FALSE(engine->GetInput().ApplicationPaused());
}

TEST_F(ApplicationPauseTest, APauseAndAReturnInOneFrameCancelAndTheLastEventWins) {
    PauseListener& listener = AddListener();
    Frames(1);

    // The state was not paused before and is not paused after both events, so there is no change
    // to report.
    Queue({true, false});
    Frames(1);
    EXPECT_THAT(listener.calls, IsEmpty());

    // In the opposite order the last event leaves the state at paused, which differs from the
    // state before, and one call follows.
    Queue({false, true});
    Frames(1);
    EXPECT_THAT(listener.calls, ElementsAre(true));
}

TEST_F(ApplicationPauseTest, OnlyStartedEnabledComponentsHearIt) {
    PauseListener& started = AddListener();
    PauseListener& disabled = AddListener();
    disabled.SetEnabled(false);
    Frames(1);
    // Added after the frame that started the others, so it is still waiting for its start when the
    // pause is applied.
    PauseListener& fresh = AddListener();

    Queue({true});
    Frames(1);

    EXPECT_THAT(started.calls, ElementsAre(true));
    EXPECT_THAT(disabled.calls, IsEmpty());
    EXPECT_THAT(fresh.calls, IsEmpty()) << "the pause comes before this frame's start phase";
}

TEST_F(ApplicationPauseTest, AReturnQueuedByTheOverlayWhileEventsAreAppliedComesInTheNextFrame) {
    PauseListener& listener = AddListener();
    Frames(1);
    // As an ad closed by a tap on its close button resumes the app.
    engine->GetInput().SetPointerOverlay([this](engine::Input::PointerPhase phase, engine::Vector2) {
        if (phase == engine::Input::PointerPhase::Down) {
            engine->GetInput().QueueApplicationPause(false);
        }
        return true;
    });
    Queue({true});
    Frames(1);
    engine->GetInput().QueuePointerDown({10.0f, 10.0f});
    Frames(1);
    // The tap was handled in this frame, but the return it queued has not been applied yet.
    EXPECT_TRUE(engine->GetInput().ApplicationPaused());
    Frames(1);
    EXPECT_FALSE(engine->GetInput().ApplicationPaused());
    EXPECT_THAT(listener.calls, ElementsAre(true, false));
}

TEST_F(ApplicationPauseTest, WhilePausedGameTimeAndWhatRunsOnItStandStillAndRealTimeGoesOn) {
    auto& watcher = scene().CreateObject("watcher").AddComponent<ClockWatcher>();
    Frames(1);
    watcher.StartWaits(0.5f);
    Queue({true});
    Frames(1);
    // Taken after the frame that applied the pause, so the values below are compared with a clock
    // that already stands still.
    const double pausedAt = engine->Time().Time();
    const int stepsAtPause = watcher.fixedSteps;
    const double realAtPause = engine->Time().RealTime();

    // Four times the length of the 0.5 s waits: a wait that ran on game time in spite of the pause
    // would be done by now.
    Seconds(2.0);
    EXPECT_DOUBLE_EQ(engine->Time().Time(), pausedAt);
    EXPECT_FLOAT_EQ(engine->Time().DeltaTime(), 0.0f);
    EXPECT_EQ(watcher.fixedSteps, stepsAtPause);
    EXPECT_EQ(watcher.gameWaitsDone, 0);
    EXPECT_FALSE(watcher.callDone);
    EXPECT_NEAR(engine->Time().RealTime(), realAtPause + 2.0, kFrame);
    EXPECT_EQ(watcher.realWaitsDone, 1) << "real-time waits go on in the background";
    EXPECT_FLOAT_EQ(engine->Time().TimeScale(), 1.0f) << "the pause leaves the game's own scale alone";

    Queue({false});
    Frames(1);
    EXPECT_NEAR(engine->Time().Time(), pausedAt + kFrame, 1e-9) << "it goes on from where it stood";
    // With the frame just run this makes 0.52 s of game time since the pause, enough for the 0.5 s
    // waits to end although they stood still for 2 s.
    Seconds(0.5);
    EXPECT_GT(watcher.fixedSteps, stepsAtPause);
    EXPECT_EQ(watcher.gameWaitsDone, 1);
    EXPECT_TRUE(watcher.callDone);
}

}  // namespace
