/*
 * Checks the one screen that the ads of networks A, F and U share: a single full-screen ad at a
 * time, its close button and video countdown, the pause of the app behind it, and its clearing
 * when an ad or the engine goes. SetUp loads an ad of each kind and waits for them all, so a test
 * can begin with Show. Time moves only as the tests step it with Frames and Seconds. Closing goes
 * straight through the screen's PressClose, without a pointer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/adnetworks/AdNetworkFixture.h"
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"
#include "platform/services/adnetworks/NetworkARewardedAd.h"
#include "platform/services/adnetworks/NetworkFInterstitialAd.h"
#include "platform/services/adnetworks/NetworkUAds.h"
#include "support/CaseName.h"

namespace {

using adnetworktest::kUnitA;
using adnetworktest::kUnitF;
using adnetworktest::kVideoU;
using services::AdFormat;
using ::testing::ElementsAre;

// The close tests repeat these times in their cases: 3 seconds for an interstitial's button, 5 for
// a video's, and 15 for the video itself. Change them together.
constexpr const char* kEverythingFills = R"({"screen": {"interstitialCloseSeconds": 3, "videoSeconds": 15,
    "videoCloseSeconds": 5}, "networks": {"A": {"fill": 1, "latencySeconds": 0.2},
    "F": {"fill": 1, "latencySeconds": 0.2}, "U": {"fill": 1, "latencySeconds": 0.2}}})";

// Hears the application pause as every component does.
class PauseListener final : public engine::Component {
public:
    // Keeps every call in order, so a pause heard twice shows up as well as one that is missed.
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
};

class AdScreenTest : public adnetworktest::AdNetworkTest {
protected:
    void SetUp() override {
        Configure(kEverythingFills);
        StartNetworks();
        interstitialA.LoadAd();
        rewardedA.LoadAd();
        interstitialF.Register(EventObject());
        interstitialF.Events().DidFailWithError = [this](const std::string& error) {
            events.push_back(error);
        };
        interstitialF.LoadAd();
        services::NetworkUAds::Load(kVideoU);
        // A single wait covers all four loads. If one never fills, the fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(RunUntil([this] {
            return interstitialA.IsLoaded() && rewardedA.IsLoaded() && interstitialF.IsValid() &&
                   services::NetworkUAds::IsReady(kVideoU);
        }));
    }

    // Built with the fixture, before SetUp configures or starts anything; only their loads come
    // after. The two ads of network A use different units, so the unit on the screen tells which
    // of them is showing.
    services::NetworkAInterstitialAd interstitialA{kUnitA};
    services::NetworkARewardedAd rewardedA{adnetworktest::kOtherUnitA};
    services::NetworkFInterstitialAd interstitialF{kUnitF};
};

TEST_F(AdScreenTest, NoSecondFullScreenAdShowsWhileOneDoesAndTheRefusedOneStaysLoaded) {
    ASSERT_TRUE(interstitialA.Show());
    EXPECT_FALSE(rewardedA.Show());
    EXPECT_FALSE(interstitialF.Show());
    // This call's result is not looked at; that the refusal cost nothing is seen below, where the
    // video is still ready.
    services::NetworkUAds::Show(kVideoU);
    Frames(1);
    EXPECT_EQ(Screen().FullScreen()->unitId, kUnitA);
    // Of the three refused ads only network F's has a handler that records, hence the single
    // entry.
    EXPECT_THAT(events, ElementsAre("Another full-screen ad is already showing"));
    EXPECT_TRUE(rewardedA.IsLoaded());
    EXPECT_TRUE(interstitialF.IsValid());
    EXPECT_TRUE(services::NetworkUAds::IsReady(kVideoU));

    Seconds(3.0);
    // Closing frees the screen at once: the next Show succeeds with no frame in between.
    ASSERT_TRUE(Screen().PressClose());
    EXPECT_TRUE(interstitialF.Show()) << "once the screen is free";
}

// What to show, when its button comes up and how long its video runs, in seconds. A `video` of 0
// stands for an ad without a countdown.
struct CloseCase : testsupport::NamedCase {
    AdFormat format;
    double closeAfter;
    double video;
};

class AdScreenCloseTest : public AdScreenTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AdScreenCloseTest, TheCloseButtonComesUpAfterItsWaitAndAVideoCountsDown) {
    const CloseCase& c = GetParam();
    ASSERT_TRUE(c.format == AdFormat::Rewarded ? rewardedA.Show() : interstitialA.Show());
    const double shownAt = RealNow();
    EXPECT_FALSE(Screen().CloseButtonShown());
    EXPECT_DOUBLE_EQ(Screen().VideoSecondsLeft(), c.video);
    // Stops a tenth of a second short of the wait. For the video that is 4.9 seconds in, with
    // about 10.1 left to play.
    Seconds(c.closeAfter - 0.1);
    EXPECT_FALSE(Screen().CloseButtonShown());
    EXPECT_FALSE(Screen().PressClose());
    // The expected rest is worked out from the clock rather than from the 4.9 asked for, because
    // time moves in frames and need not stop exactly there.
    EXPECT_NEAR(Screen().VideoSecondsLeft(), c.video > 0 ? c.video - (RealNow() - shownAt) : 0.0, 1e-9);
    Seconds(0.1);
    EXPECT_TRUE(Screen().CloseButtonShown());
    // Far beyond the 15 seconds of the video: the countdown has to stop at 0 and not run on below
    // it.
    Seconds(30.0);
    EXPECT_DOUBLE_EQ(Screen().VideoSecondsLeft(), 0.0);
    EXPECT_TRUE(Screen().PressClose());
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_FALSE(Screen().PressClose()) << "nothing left to close";
}

INSTANTIATE_TEST_SUITE_P(Formats, AdScreenCloseTest,
                         ::testing::Values(CloseCase{{"Interstitial"}, AdFormat::Interstitial, 3.0, 0.0},
                                           CloseCase{{"RewardedVideo"}, AdFormat::Rewarded, 5.0, 15.0}),
                         testsupport::CaseName{});

TEST_F(AdScreenTest, TheAppIsPausedAndItsGameTimeStandsStillWhileAFullScreenAdShows) {
    PauseListener& pauses = scene().CreateObject("Game").AddComponent<PauseListener>();
    // A scale other than the usual 1 shows that closing the ad restores the game's own value
    // instead of resetting it.
    engine->Time().SetTimeScale(0.5f);
    Frames(2);
    ASSERT_TRUE(interstitialA.Show());
    Frames(1);
    EXPECT_TRUE(engine->GetInput().ApplicationPaused());
    // Read after the pause has taken hold. The close button still comes up in the 3 seconds that
    // follow, so its wait runs on real time while game time stays put.
    const double gameTime = engine->Time().Time();
    Seconds(3.0);
    EXPECT_EQ(engine->Time().Time(), gameTime) << "the game stands still behind the ad";
    ASSERT_TRUE(Screen().PressClose());
    Frames(1);
    EXPECT_FALSE(engine->GetInput().ApplicationPaused());
    EXPECT_EQ(engine->Time().TimeScale(), 0.5f) << "the game's own time scale comes back";
    // Gives game time one more frame to move after the resume.
    Frames(1);
    EXPECT_GT(engine->Time().Time(), gameTime);
    EXPECT_THAT(pauses.heard, ElementsAre(true, false));
}

TEST_F(AdScreenTest, AnEmptyPauseHookLeavesTheAppRunning) {
    std::vector<bool> told;
    // Takes the place of the hook that was set before. No frame runs between PressClose and the
    // check, so the hook is called from within the close itself.
    Screen().SetPauseHook([&told](bool paused) { told.push_back(paused); });
    ASSERT_TRUE(rewardedA.Show());
    Seconds(15.0);
    ASSERT_TRUE(Screen().PressClose());
    EXPECT_THAT(told, ElementsAre(true, false));
    // With an empty hook an ad shows and nobody is told, so the app is never paused. It also drops
    // the reference to the local `told`.
    Screen().SetPauseHook({});
    ASSERT_TRUE(interstitialF.Show());
    Frames(1);
    EXPECT_FALSE(engine->GetInput().ApplicationPaused());
}

TEST_F(AdScreenTest, AnAdDestroyedWhileShowingLeavesTheScreenAndIsHeardNoMore) {
    std::vector<std::string> heard;
    interstitialA.Events().OnAdClosed = [&heard](const services::NetworkAEventSender&) {
        heard.push_back("closed");
    };
    ASSERT_TRUE(interstitialA.Show());
    Frames(1);
    // Destroying the ad clears the screen immediately but must not count as the player closing it.
    // The app resumes by the next frame, and the 5 seconds further on would bring out a closed
    // event that was merely late.
    interstitialA.Destroy();
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    Frames(1);
    EXPECT_FALSE(engine->GetInput().ApplicationPaused());
    EXPECT_FALSE(Screen().PressClose());
    Seconds(5.0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdScreenTest, ANewEngineStartsWithAnEmptyScreen) {
    ASSERT_TRUE(interstitialA.Show());
    // The old engine is destroyed first. Assigning alone would build the new one while the old
    // still existed. The ad object outlives both steps, yet must not appear on the new screen.
    engine.reset();
    engine = std::make_unique<engine::Engine>(Settings());
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_TRUE(Screen().Banners().empty());
}

}  // namespace
