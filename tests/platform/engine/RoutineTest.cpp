/*
 * Checks coroutine routines and named delayed calls started on a component, by stepping the engine
 * frame by frame. At time scale 1 a frame is worth 0.02 s, so a wait of 0.1 s ends after five
 * frames. The routines report into vectors and counters of the test body, mostly as frame numbers,
 * which the expectations compare with the clock. Deactivation, destruction, stopping and
 * exceptions are covered as early ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::Routine;
using engine::RoutineHandle;
using ::testing::ElementsAre;

class Host : public Component {};

class RoutineTest : public testsupport::EngineTest {
protected:
    RoutineTest() : host(scene().CreateObject("host").AddComponent<Host>()) {}

    // Frame number at which something happened, for comparing against the clock.
    uint64_t Now() const { return engine->Time().FrameCount(); }

    // The coroutine keeps a reference to `marks`, so the vector has to outlive the wait. The frame
    // is read after the wait and is therefore that of the resumption, not of the start.
    Routine WaitThenMark(float seconds, std::vector<uint64_t>& marks) {
        co_await engine::WaitSeconds{seconds};
        marks.push_back(Now());
    }

    Host& host;
};

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitThenOncePerFrame) {
    std::vector<uint64_t> frames;
    // The lambda is a named local because the coroutine reaches its captures through the closure
    // object; a temporary closure would be gone by the first resume.
    auto counter = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(Now());
            co_await engine::NextFrame{};
        }
    };
    RoutineHandle handle = host.StartRoutine(counter());
    EXPECT_THAT(frames, ElementsAre(0u));
    Frames(2);
    EXPECT_THAT(frames, ElementsAre(0u, 1u, 2u));
    // The third value is pushed before the third wait, so the routine is still suspended here and
    // needs one more frame to leave its loop.
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, GameSecondsResumeInFirstFrameWhoseTimeReachesTheTarget) {
    Frames(5);  // t = 0.1
    std::vector<uint64_t> marks;
    host.StartRoutine(WaitThenMark(1.0f, marks));
    Frames(49);  // t = 1.08
    EXPECT_TRUE(marks.empty());
    Frames(1);  // t = 1.1, exactly 1.0 s later
    EXPECT_THAT(marks, ElementsAre(55u));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    std::vector<uint64_t> game;
    std::vector<uint64_t> real;
    auto realWait = [&]() -> Routine {
        co_await engine::WaitRealSeconds{0.1f};
        real.push_back(Now());
    };
    host.StartRoutine(WaitThenMark(0.1f, game));
    host.StartRoutine(realWait());
    // Both waits begin at time 0. Real time still advances 0.02 s a frame, so the real wait ends
    // in frame 5. The game wait makes no progress for 20 frames and then needs its full five,
    // ending in frame 25.
    engine->Time().SetTimeScale(0.0f);
    Frames(20);
    EXPECT_TRUE(game.empty());
    EXPECT_THAT(real, ElementsAre(5u));
    EXPECT_EQ(engine->Time().Time(), 0.0);

    engine->Time().SetTimeScale(1.0f);
    Frames(5);
    EXPECT_THAT(game, ElementsAre(25u));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateInTheSameFrame) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    scene().CreateObject("late").AddComponent<Late>().order = &order;
    auto atEnd = [&]() -> Routine {
        co_await engine::EndOfFrame{};
        order.push_back("end of frame");
    };
    host.StartRoutine(atEnd());
    Frames(1);
    EXPECT_THAT(order, ElementsAre("late", "end of frame"));
}

TEST_F(RoutineTest, WaitUntilChecksFromNextFrameAndNestedRoutinesFinishFirst) {
    bool open = false;
    std::vector<std::string> steps;
    auto inner = [&]() -> Routine {
        steps.push_back("inner start");
        co_await engine::WaitUntil{[&] { return open; }};
        steps.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        steps.push_back("outer end");
    };
    RoutineHandle handle = host.StartRoutine(outer());
    Frames(3);
    EXPECT_THAT(steps, ElementsAre("inner start"));
    // Setting the flag resumes nothing by itself; the next frame checks it, and the end of `inner`
    // continues `outer` within that same frame.
    open = true;
    Frames(1);
    EXPECT_THAT(steps, ElementsAre("inner start", "inner end", "outer end"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutinesStopWithDeactivationAndDestructionButCallsSurviveDeactivation) {
    std::vector<uint64_t> marks;
    RoutineHandle handle = host.StartRoutine(WaitThenMark(0.1f, marks));
    int calls = 0;
    host.ScheduleCall("Ping", 0.1f, [&] { ++calls; });
    // Deactivation ends the routine on the spot, while the call due at 0.1 s still fires within
    // the ten frames.
    host.Object().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    Frames(10);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(calls, 1);

    host.Object().SetActive(true);
    host.StartRoutine(WaitThenMark(0.1f, marks));
    host.ScheduleCall("Ping", 0.1f, [&] { ++calls; });
    scene().Destroy(host.Object());
    Frames(10);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, StoppingARoutineFromInsideItselfEndsItAtItsNextWait) {
    // Captured by reference because the handle exists only once StartRoutine has returned. The
    // routine first reads it in frame 1, after the assignment.
    RoutineHandle self;
    int steps = 0;
    auto selfStopping = [&]() -> Routine {
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
        host.StopRoutine(self);
        co_await engine::NextFrame{};
        ++steps;
    };
    self = host.StartRoutine(selfStopping());
    RoutineHandle observer = self;
    Frames(3);
    // Stopping itself does not unwind the routine at the call; it goes on to its next wait, and
    // the third increment lies behind that.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(observer.IsRunning());
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndEndsOnlyThatRoutine) {
    auto failing = [&]() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine failed");
    };
    std::vector<uint64_t> marks;
    RoutineHandle failingHandle = host.StartRoutine(failing());
    // 0.04 s are two frames, so this routine is still waiting when the other one throws in frame
    // 1, and must finish in frame 2.
    host.StartRoutine(WaitThenMark(0.04f, marks));
    Frames(2);
    EXPECT_TRUE(log->Contains("on 'host': routine failed"));
    EXPECT_FALSE(failingHandle.IsRunning());
    EXPECT_THAT(marks, ElementsAre(2u));
}

TEST_F(RoutineTest, RoutineCannotStartOnInactiveObject) {
    host.Object().SetActive(false);
    std::vector<uint64_t> marks;
    EXPECT_FALSE(host.StartRoutine(WaitThenMark(0.0f, marks)).IsRunning());
    EXPECT_TRUE(log->Contains("cannot start"));
}

// Delayed calls by name.

TEST_F(RoutineTest, DelayedCallsRunInDueOrderAndCanBeCancelledByName) {
    std::vector<std::string> calls;
    host.ScheduleCall("GameSuccess", 1.0f, [&] { calls.push_back("GameSuccess"); });
    host.ScheduleCall("GameFail", 0.5f, [&] { calls.push_back("GameFail"); });
    // A repeated name does not replace the earlier call, and calls due at the same time run in the
    // order they were scheduled.
    host.ScheduleCall("GameFail", 0.5f, [&] { calls.push_back("GameFail again"); });
    EXPECT_TRUE(host.IsCallPending("GameSuccess"));
    EXPECT_FALSE(host.IsCallPending("Other"));

    Frames(25);  // t = 0.5
    EXPECT_THAT(calls, ElementsAre("GameFail", "GameFail again"));
    host.CancelCall("GameSuccess");
    EXPECT_FALSE(host.IsCallPending("GameSuccess"));
    Frames(50);
    EXPECT_THAT(calls, ElementsAre("GameFail", "GameFail again"));
}

TEST_F(RoutineTest, DelayedCallIsNotPendingWhileItRunsAndMayRescheduleItself) {
    int runs = 0;
    std::vector<bool> pendingInside;
    // `tick` captures itself by reference to reschedule, so it has to stay alive until the last
    // run. The runs are due at 0.1, 0.2 and 0.3 s, well inside the 20 frames.
    std::function<void()> tick = [&] {
        ++runs;
        pendingInside.push_back(host.IsCallPending("Tick"));
        if (runs < 3) {
            host.ScheduleCall("Tick", 0.1f, tick);
        }
    };
    host.ScheduleCall("Tick", 0.1f, tick);
    Frames(20);
    EXPECT_EQ(runs, 3);
    EXPECT_THAT(pendingInside, ElementsAre(false, false, false));
    EXPECT_FALSE(host.IsAnyCallPending());
}

TEST_F(RoutineTest, DelayedCallsStandStillAtTimeScaleZero) {
    int calls = 0;
    host.ScheduleCall("InvokeTime", 0.15f, [&] { ++calls; });
    engine->Time().SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(calls, 0);
    engine->Time().SetTimeScale(1.0f);
    // 0.15 s are 7.5 frames, so the call runs in the eighth, the first frame whose time is past
    // it.
    Frames(8);
    EXPECT_EQ(calls, 1);
}

}  // namespace
