/*
 * Tests ad network U, whose interface is static: placements are loaded, shown and queried by id,
 * and news comes through registered listeners. A recording listener turns each notification into
 * one line of text in the shared events list, which the tests compare as a whole. The base fixture
 * only configures the network, so tests of initialisation can start it themselves, while a derived
 * fixture starts it for the rest. The last part runs with no fill at all and follows the timing of
 * repeated loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/adnetworks/AdNetworkFixture.h"
#include "platform/services/adnetworks/NetworkUAds.h"
#include "platform/services/adnetworks/NetworkUBanner.h"
#include "support/CaseName.h"

namespace {

using adnetworktest::kBannerU;
using adnetworktest::kGameIdU;
using adnetworktest::kRewardedU;
using adnetworktest::kVideoU;
using services::NetworkUAds;
using services::NetworkUBanner;
using services::NetworkUShowResult;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Gives the word used in the "finish" lines. A value outside the three enumerators falls past the
// switch and yields an empty text.
std::string ResultName(NetworkUShowResult result) {
    switch (result) {
        case NetworkUShowResult::Failed:
            return "Failed";
        case NetworkUShowResult::Skipped:
            return "Skipped";
        case NetworkUShowResult::Finished:
            return "Finished";
    }
    return "";
}

// Writes down every notification.
class RecordingListener final : public services::NetworkUListener {
public:
    // Keeps a reference and not a copy, so the vector must outlive the listener.
    explicit RecordingListener(std::vector<std::string>& heard) : m_heard(heard) {}

    void OnAdsReady(const std::string& placementId) override { m_heard.push_back("ready " + placementId); }
    void OnAdsDidError(const std::string& message) override { m_heard.push_back("error " + message); }
    void OnAdsDidStart(const std::string& placementId) override { m_heard.push_back("start " + placementId); }
    // A finish line carries both placement and result, as in "finish video Finished", so one
    // comparison covers the two.
    void OnAdsDidFinish(const std::string& placementId, NetworkUShowResult result) override {
        m_heard.push_back("finish " + placementId + " " + ResultName(result));
    }

private:
    std::vector<std::string>& m_heard;
};

// Leaves the SDK uninitialised. The listener is added before any test can call Initialize, so
// errors raised during initialisation are heard as well.
class NetworkUTest : public adnetworktest::AdNetworkTest {
protected:
    void SetUp() override {
        Configure(R"({"screen": {"interstitialCloseSeconds": 3, "videoSeconds": 15, "videoCloseSeconds": 5},
            "networks": {"U": {"fill": 1, "latencySeconds": 0.5, "startSeconds": 0.5}}})");
        NetworkUAds::AddListener(listener);
    }

    // Loads a placement and returns once it is ready and one further frame has passed, which gives
    // the "ready" line time to arrive.
    void LoadAndWait(const std::string& placementId) {
        NetworkUAds::Load(placementId);
        ASSERT_TRUE(RunUntil([&placementId] { return NetworkUAds::IsReady(placementId); }));
        Frames(1);
    }

    // Base members are built first and destroyed last, so events exists for the whole life of this
    // listener.
    RecordingListener listener{events};
};

TEST_F(NetworkUTest, AnUnsupportedDeviceNeverInitialises) {
    Configure(R"({"networks": {"U": {"supported": false}}})");
    EXPECT_FALSE(NetworkUAds::IsSupported());
    NetworkUAds::Initialize(kGameIdU);
    NetworkUAds::Load(kVideoU);
    // Far longer than the half second start and half second latency set in SetUp, so the silence
    // is not just a matter of waiting too briefly.
    Seconds(10.0);
    EXPECT_FALSE(NetworkUAds::IsInitialized());
    EXPECT_FALSE(NetworkUAds::IsReady(kVideoU));
    EXPECT_TRUE(events.empty());
}

TEST_F(NetworkUTest, AGameIdThatIsNotSevenDigitsIsAnErrorAndTheSdkStaysUninitialised) {
    EXPECT_TRUE(NetworkUAds::IsSupported());
    // Five digits instead of seven. The refusal reaches the listener as an error message that
    // quotes the id.
    NetworkUAds::Initialize("12345");
    Seconds(5.0);
    EXPECT_FALSE(NetworkUAds::IsInitialized());
    EXPECT_THAT(events, ElementsAre("error Invalid game id \"12345\": expected seven digits"));
}

TEST_F(NetworkUTest, InitialisingTakesTheStartTime) {
    NetworkUAds::Initialize(kGameIdU);
    // The start time is 0.5 seconds: after 0.4 the SDK is not ready, after 0.6 it is.
    Seconds(0.4);
    EXPECT_FALSE(NetworkUAds::IsInitialized());
    Seconds(0.2);
    EXPECT_TRUE(NetworkUAds::IsInitialized());
}

TEST_F(NetworkUTest, OnceStartedTheSdkLoadsTheGamesPlacementsItself) {
    // Here the configuration itself names the placements, and the test never calls Load. It is set
    // before Initialize, which begins the loading.
    Configure(R"({"networks": {"U": {"fill": 1, "latencySeconds": 0.5, "startSeconds": 0.5,
        "placements": ["video", "rewardedVideo"], "bannerPlacement": "banner"}}})");
    NetworkUAds::Initialize(kGameIdU);
    ASSERT_TRUE(RunUntil([] {
        return NetworkUAds::IsReady(kVideoU) && NetworkUAds::IsReady(kRewardedU) &&
               NetworkUAds::IsReady(kBannerU);
    }));
    Frames(1);
    // The three loads share one latency, so the order of their "ready" lines is left open.
    EXPECT_THAT(events, UnorderedElementsAre("ready video", "ready rewardedVideo", "ready banner"));
    NetworkUBanner::Show(kBannerU);
    ASSERT_EQ(Screen().Banners().size(), 1u);
    EXPECT_EQ(Screen().Banners()[0].unitId, kBannerU);
}

// For tests that need a running SDK: the networks are started once the configuration and the
// listener are in place.
class NetworkUStartedTest : public NetworkUTest {
protected:
    void SetUp() override {
        NetworkUTest::SetUp();
        StartNetworks();
    }
};

TEST_F(NetworkUStartedTest, AVideoPlacementIsReadyStartsAndFinishesWhenClosed) {
    LoadAndWait(kVideoU);
    NetworkUAds::Show(kVideoU);
    EXPECT_FALSE(NetworkUAds::IsReady(kVideoU));
    ASSERT_NE(Screen().FullScreen(), nullptr);
    EXPECT_EQ(Screen().FullScreen()->format, services::AdFormat::Interstitial);
    // Three seconds is the configured close delay of an interstitial. For this format closing at
    // that point already counts as Finished; there is no Skipped result as with a rewarded video
    // closed early.
    Seconds(3.0);
    ASSERT_TRUE(Screen().PressClose());
    Frames(1);
    EXPECT_THAT(events, ElementsAre("ready video", "start video", "finish video Finished"));
}

TEST_F(NetworkUStartedTest, ARewardedPlacementFinishesWhenWatchedAndIsSkippedWhenClosedEarly) {
    LoadAndWait(kRewardedU);
    NetworkUAds::Show(kRewardedU);
    ASSERT_NE(Screen().FullScreen(), nullptr);
    EXPECT_EQ(Screen().FullScreen()->format, services::AdFormat::Rewarded);
    // First round: 15.1 seconds passes the 15 second video, so closing gives Finished.
    Seconds(15.1);
    ASSERT_TRUE(Screen().PressClose());
    // Showing used up the first ad, so the placement is loaded again. The frames run here also let
    // the first "finish" arrive ahead of the second "ready".
    LoadAndWait(kRewardedU);
    NetworkUAds::Show(kRewardedU);
    // Second round: 5.1 seconds is enough for the close button but not for the whole video, so the
    // result is Skipped.
    Seconds(5.1);
    ASSERT_TRUE(Screen().PressClose());
    Frames(1);
    EXPECT_THAT(events,
                ElementsAre("ready rewardedVideo", "start rewardedVideo", "finish rewardedVideo Finished",
                            "ready rewardedVideo", "start rewardedVideo", "finish rewardedVideo Skipped"));
}

TEST_F(NetworkUStartedTest, ShowingAPlacementThatIsNotReadyFails) {
    NetworkUAds::Show(kRewardedU);
    Frames(1);
    // A refused Show is reported twice, first as an error and then as a finish with Failed, so
    // code waiting for a finish still gets one.
    EXPECT_THAT(events, ElementsAre("error Placement \"rewardedVideo\" is not ready to be shown",
                                    "finish rewardedVideo Failed"));
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

TEST_F(NetworkUStartedTest, TheBannerShowsAtTheBottomCentreUntilHiddenAndReleasedByHiding) {
    NetworkUBanner::SetPosition(services::NetworkUBannerPosition::BottomCenter);
    NetworkUBanner::Load(kBannerU);
    ASSERT_TRUE(RunUntil([] { return NetworkUAds::IsReady(kBannerU); }));
    NetworkUBanner::Show(kBannerU);
    const std::vector<services::BannerOnScreen> banners = Screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, services::AdNetwork::U);
    EXPECT_EQ(banners[0].edge, services::BannerEdge::Bottom);
    EXPECT_FLOAT_EQ(banners[0].size.x, 320.0f);
    // Centred on a screen 540 wide, a banner 320 wide starts at (540 - 320) / 2 = 110.
    EXPECT_FLOAT_EQ(banners[0].origin.x, (540.0f - 320.0f) / 2.0f);
    Frames(1);
    // With true the banner is not only taken off the screen but also given up, so the placement is
    // no longer ready. The Show that follows therefore fails like that of any unloaded placement.
    NetworkUBanner::Hide(true);
    EXPECT_TRUE(Screen().Banners().empty());
    EXPECT_FALSE(NetworkUAds::IsReady(kBannerU)) << "hiding released it";
    NetworkUBanner::Show(kBannerU);
    Frames(1);
    EXPECT_THAT(events,
                ElementsAre("ready banner", "start banner", "finish banner Finished",
                            "error Placement \"banner\" is not ready to be shown", "finish banner Failed"));
}

TEST_F(NetworkUStartedTest, AListenerThatGoesHearsNothingMore) {
    std::vector<std::string> heardByGone;
    {
        // The listener lives only inside this block and is never removed by an explicit call; its
        // destruction alone must end the notifications. The vector is declared outside so that it
        // can be inspected afterwards.
        RecordingListener gone(heardByGone);
        NetworkUAds::AddListener(gone);
    }
    LoadAndWait(kVideoU);
    EXPECT_TRUE(heardByGone.empty());
    EXPECT_THAT(events, ElementsAre("ready video"));
}

}  // namespace

namespace {

// No fill anywhere: the SDK keeps trying its placements, banner or video, half a minute apart.
struct RefillCase : testsupport::NamedCase {
    // A plain function pointer, which fits the static Load of both the video and the banner
    // interface.
    void (*load)(const std::string& placementId);
    const char* placementId;
};

// Runs the same timing test for a video and a banner placement.
class NetworkUNoFillTest : public NetworkUTest, public ::testing::WithParamInterface<RefillCase> {
protected:
    void SetUp() override {
        NetworkUTest::SetUp();
        // Replaces the base configuration before the networks start, so the very first load
        // already finds nothing.
        Configure(R"({"networks": {"U": {"fill": 0, "latencySeconds": 0.5, "startSeconds": 0.5}}})");
        StartNetworks();
    }

    // Counts exact matches of the error text for this placement; other events do not add to the
    // number.
    long NoFills() const {
        return std::count(events.begin(), events.end(),
                          "error No fill for placement \"" + std::string(GetParam().placementId) + "\"");
    }
};

// With the load at 0, the first failure comes at 0.5 seconds. A retry 30 seconds later fails at
// about 31, and the next at about 61.5. The checks fall at 1, 29, 31.5 and 62.5 seconds, on either
// side of those moments.
TEST_P(NetworkUNoFillTest, APlacementThatFoundNoAdIsLoadedAgainHalfAMinuteLater) {
    GetParam().load(GetParam().placementId);
    Seconds(1.0);
    EXPECT_EQ(NoFills(), 1);
    Seconds(28.0);
    EXPECT_EQ(NoFills(), 1) << "not before half a minute";
    Seconds(2.5);
    EXPECT_EQ(NoFills(), 2);
    Seconds(31.0);
    EXPECT_EQ(NoFills(), 3);
}

INSTANTIATE_TEST_SUITE_P(Placements, NetworkUNoFillTest,
                         ::testing::Values(RefillCase{{"Video"}, NetworkUAds::Load, "rewardedVideo"},
                                           RefillCase{{"Banner"}, NetworkUBanner::Load, "banner"}),
                         testsupport::CaseName{});

}  // namespace
