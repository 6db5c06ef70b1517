/*
 * Checks that the rewarded video timer leaves out the time the app spends paused, and that a pause
 * touches no other timer when no rewarded video is running. The wrapper starts and stops the timer
 * under a placement name, and the durations come from counted frames of the virtual clock.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/engine/Input.h"
#include "platform/services/AnalyticsService.h"
#include "support/AnalyticsEvents.h"

namespace {

using KaloGame::AnalyticsWrapper;

// Frames of the fixture's 0.02 s virtual clock.
constexpr int kOneSecond = 50;
// 25 frames of 0.02 s.
constexpr int kHalfSecond = 25;

class RewardTimerTest : public analyticstest::AnalyticsTest {};

TEST_F(RewardTimerTest, TheTimeTheAppIsPausedDoesNotCount) {
    AnalyticsWrapper& wrapper = Wake();
    wrapper.StartRewardTimer("unit-r1");
    EXPECT_EQ(wrapper.currentRewardedVideoPlacement, "unit-r1");
    Frames(kOneSecond);
    // As the window reports going to the background and back: the engine passes it on a frame later.
    engine->GetInput().QueueApplicationPause(true);
    Frames(2 * kOneSecond);
    engine->GetInput().QueueApplicationPause(false);
    // Pause and resume both take effect a frame late, so the two delays cancel out: 50 + 25 frames
    // count, which is 1500 ms, and the 100 between them don't.
    Frames(kHalfSecond);
    const int64_t milliseconds = wrapper.StopRewardTimer("unit-r1");
    EXPECT_NEAR(milliseconds, 1500, 1);
    EXPECT_TRUE(wrapper.currentRewardedVideoPlacement.empty());
    const auto timers = testsupport::EventsOfKind("timer");
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]["name"], "unit-r1");
    EXPECT_EQ(timers[0]["milliseconds"], milliseconds);
}

TEST_F(RewardTimerTest, PausingWithNoRewardedVideoLeavesOtherTimersRunning) {
    AnalyticsWrapper& wrapper = Wake();
    wrapper.StartRewardTimer("unit-r1");
    wrapper.StopRewardTimer("unit-r1");
    // Started on the service directly, after the wrapper has cleared its placement, so the wrapper
    // has no timer of its own to pause.
    services::AnalyticsService::Instance().StartTimer("loading");
    // Goes straight to the scene without the input queue's delay. The 50 frames that follow must
    // count in full, as 1000 ms.
    scene().NotifyApplicationPause(true);
    Frames(kOneSecond);
    scene().NotifyApplicationPause(false);
    EXPECT_NEAR(services::AnalyticsService::Instance().StopTimer("loading"), 1000, 1);
    EXPECT_FALSE(log->Contains("is not running")) << "no pause or resume reached the service";
}

}  // namespace
