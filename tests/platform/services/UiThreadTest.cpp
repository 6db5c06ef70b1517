/*
 * Checks a queue of posted tasks, first drained by hand, then drained by a pump tied to the
 * engine's frames. The plain tests own their queue; the pump tests post to the one reached through
 * the device bridge, which stays untouched by frames unless a pump exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/DeviceBridge.h"
#include "platform/services/UiThread.h"
#include "platform/services/UiThreadPump.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

TEST(UiThreadTest, PostedWorkRunsOnlyWhenDrainedInPostingOrder) {
    services::UiThread uiThread;
    std::vector<std::string> ran;
    uiThread.RunOnUiThread([&] { ran.push_back("first"); });
    uiThread.RunOnUiThread([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    uiThread.RunPending();
    EXPECT_THAT(ran, ElementsAre("first", "second"));
    EXPECT_EQ(uiThread.PendingCount(), 0u);
}

TEST(UiThreadTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    services::UiThread uiThread;
    int runs = 0;
    uiThread.RunOnUiThread([&] {
        ++runs;
        // Posted from inside a drain, so it belongs to the next one. Running it at once would let
        // a task that reposts itself keep a drain from ever ending.
        uiThread.RunOnUiThread([&] { ++runs; });
    });
    uiThread.RunPending();
    EXPECT_EQ(runs, 1);
    uiThread.RunPending();
    EXPECT_EQ(runs, 2);
}

TEST(UiThreadTest, FailingTaskIsLoggedAndTheRestStillRun) {
    engine::ScopedLogCapture log;
    services::UiThread uiThread;
    bool laterRan = false;
    uiThread.RunOnUiThread([] { throw std::runtime_error("no activity"); });
    uiThread.RunOnUiThread([&] { laterRan = true; });
    uiThread.RunPending();
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(log->Contains("UI thread task failed: no activity"));
}

class UiThreadPumpTest : public testsupport::EngineTest {
protected:
};

TEST_F(UiThreadPumpTest, DeliversPostedWorkAtTheStartOfTheNextFrame) {
    // Must stay alive while frames run; as a local it is destroyed before the fixture's engine, to
    // which it was given a reference.
    services::UiThreadPump pump(*engine);
    // Zero can stand for "not run yet" because the first frame already counts as 1.
    uint64_t ranInFrame = 0;
    services::DeviceBridge::Instance().GetUiThread().RunOnUiThread(
        [&] { ranInFrame = engine->Time().FrameCount(); });
    EXPECT_EQ(ranInFrame, 0u);
    Frames(1);
    EXPECT_EQ(ranInFrame, 1u);
}

TEST_F(UiThreadPumpTest, WithoutAPumpWorkStaysQueued) {
    services::DeviceBridge::Instance().GetUiThread().RunOnUiThread([] {});
    Frames(3);
    EXPECT_EQ(services::DeviceBridge::Instance().GetUiThread().PendingCount(), 1u);
}

}  // namespace
