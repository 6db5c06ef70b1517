/*
 * Queues callbacks by frame count or by real time, steps the engine by hand and compares the order
 * in which the callbacks add their names to one shared list. The first two tests use the instance
 * in the running engine's world. The last one destroys that engine and asks an instance of its
 * own, which has to refuse the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/MainThreadCalls.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

class MainThreadCallsTest : public testsupport::EngineTest {
protected:
    // In the engine's world, as a service's own calls are: they go with the engine.
    services::MainThreadCalls& calls = engine->GetWorld().Get<services::MainThreadCalls>();
    std::vector<std::string> ran;
};

TEST_F(MainThreadCallsTest, CallsRunAtTheStartOfTheFrameTheyAreDueIn) {
    calls.AfterFrames(3, [this] { ran.push_back("third frame"); });
    calls.AfterRealSeconds(0.1, [this] {
        ran.push_back("a tenth of a second");
        calls.AfterFrames(1, [this] { ran.push_back("asked from a call"); });
    });
    // Asked for last but run first: a count of 0 still means the next frame, ahead of the count of
    // 3.
    calls.AfterFrames(0, [this] { ran.push_back("next frame"); });
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("next frame")) << "never within the asking frame";
    Frames(2);
    EXPECT_THAT(ran, ElementsAre("next frame", "third frame"));
    // The test assumes no frame length, so it steps until the timed call has run; the 1.0 second
    // bound ends the loop if it never does.
    while (ran.size() < 3 && engine->Time().RealTime() < 1.0) {
        Frames(1);
    }
    EXPECT_GE(engine->Time().RealTime(), 0.1);
    EXPECT_THAT(ran, ElementsAre("next frame", "third frame", "a tenth of a second"));
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("next frame", "third frame", "a tenth of a second", "asked from a call"));
    EXPECT_TRUE(calls.Empty());
}

TEST_F(MainThreadCallsTest, ClearDropsWhatHasNotRunAndLaterCallsStillCome) {
    calls.AfterFrames(2, [this] { ran.push_back("dropped"); });
    Frames(1);
    calls.Clear();
    calls.AfterFrames(2, [this] { ran.push_back("after the clear"); });
    Frames(5);
    EXPECT_THAT(ran, ElementsAre("after the clear"));
}

TEST_F(MainThreadCallsTest, WithNoEngineRunningACallIsDroppedWithAWarning) {
    // The reference held by the fixture dangles from here on, so this test must not touch it.
    engine.reset();
    services::MainThreadCalls orphan;
    EXPECT_FALSE(orphan.AfterFrames(1, [this] { ran.push_back("no engine"); }));
    EXPECT_TRUE(log->Contains("no engine running"));
}

}  // namespace
