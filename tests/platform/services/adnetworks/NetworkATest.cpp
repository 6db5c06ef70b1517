/*
 * Runs network A's interface from start-up to the last event of an ad: initialization status,
 * interstitial, rewarded video and banner. Record turns each event into a line of text in
 * `events`, so one ElementsAre checks which events came, from which ad and in what order. Events
 * raised by a show, a press or a close are looked for after a further frame, while the screen
 * itself is asked at once. The rewarded and banner fixtures build on the base one, adding a video
 * already playing and a fixed device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/DeviceBridge.h"
#include "platform/services/adnetworks/AdNetworkFixture.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"
#include "platform/services/adnetworks/NetworkARewardedAd.h"
#include "platform/services/adnetworks/NetworkASdk.h"

namespace {

using adnetworktest::kUnitA;
using services::AdFormat;
using services::AdNetwork;
using services::NetworkAEventSender;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The rewarded tests depend on several of these values: the 15 second video, the button after 5
// seconds, and the reward of 25 coins.
constexpr const char* kAlwaysFills = R"({"screen": {"interstitialCloseSeconds": 3, "videoSeconds": 15,
    "videoCloseSeconds": 5}, "networks": {"A": {"fill": 1, "latencySeconds": 0.5, "startSeconds": 0.5,
    "rewardAmount": 25, "rewardType": "coins",
    "advertisers": [{"name": "Puzzle Garden", "url": "https://puzzle-garden.example.com/install"}]}}})";

class NetworkATest : public adnetworktest::AdNetworkTest {
protected:
    void SetUp() override {
        Configure(kAlwaysFills);
        StartNetworks();
    }

    // Records each event by name with its sender's text.
    services::NetworkAEvent Record(const std::string& name) {
        // The name is captured by value, as the handler runs long after Record has returned. An
        // entry reads as the name, a space and the sender, such as "closed RewardedAd(...)" with
        // the unit in the brackets.
        return [this, name](const NetworkAEventSender& sender) {
            events.push_back(name + " " + sender.ToString());
        };
    }

    // Serves any ad type with LoadAd and IsLoaded. A failed wait returns only from this helper, so
    // the caller goes on to its next line.
    template <class Ad>
    void LoadAndWait(Ad& ad) {
        ad.LoadAd();
        ASSERT_TRUE(RunUntil([&ad] { return ad.IsLoaded(); }));
    }
};

TEST_F(NetworkATest, StartUpReportsItsStatusOnceItsStartTimeHasPassed) {
    // Replaces the settings from SetUp, and the Initialize below is measured against the new start
    // time. At 1.4 seconds nothing may have been reported; the wait of up to 0.5 more then takes
    // in the 1.5 second mark.
    Configure(R"({"networks": {"A": {"startSeconds": 1.5}}})");
    std::optional<services::NetworkAInitializationStatus> status;
    services::NetworkASdk::Initialize(
        [&status](const services::NetworkAInitializationStatus& given) { status = given; });
    Seconds(1.4);
    EXPECT_FALSE(status.has_value());
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }, 0.5));
    EXPECT_TRUE(status->ready);
    EXPECT_FLOAT_EQ(status->latencySeconds, 1.5f);
    EXPECT_EQ(status->ToString(), "network A: ready, started in 1.50 s");
}

TEST_F(NetworkATest, AnInterstitialShowsUntilClosedAndReportsOpeningLeavingAndClosed) {
    services::NetworkAInterstitialAd ad(kUnitA);
    ad.Events().OnAdOpening = Record("opening");
    ad.Events().OnAdLeavingApplication = Record("leaving");
    ad.Events().OnAdClosed = Record("closed");
    LoadAndWait(ad);
    EXPECT_TRUE(events.empty()) << "a load raises no event of its own";

    ASSERT_TRUE(ad.Show());
    // Showing uses up the load, so another LoadAd is needed before the next Show.
    EXPECT_FALSE(ad.IsLoaded()) << "an ad shows once per load";
    // Null when no ad is up. The pointer is used only while this ad is on the screen; later checks
    // ask for it again.
    const services::FullScreenAdOnScreen* shown = Screen().FullScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->network, AdNetwork::A);
    EXPECT_EQ(shown->unitId, kUnitA);
    EXPECT_EQ(shown->format, AdFormat::Interstitial);
    EXPECT_EQ(shown->creative.advertiser, "Puzzle Garden");
    Frames(1);
    EXPECT_THAT(events, ElementsAre("opening InterstitialAd(" + kUnitA + ")"));

    // Pressing the ad opens the advertiser's page and reports leaving, but does not close it.
    ASSERT_TRUE(Screen().PressAd());
    Frames(1);
    EXPECT_EQ(services::DeviceBridge::Instance().Urls().Opened().Last(),
              "https://puzzle-garden.example.com/install");
    // No time limit takes an interstitial down: a minute is twenty times the wait for its button.
    Seconds(60.0);
    EXPECT_NE(Screen().FullScreen(), nullptr) << "shown until the player closes it";
    ASSERT_TRUE(Screen().PressClose());
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    Frames(1);
    EXPECT_THAT(events, ElementsAre("opening InterstitialAd(" + kUnitA + ")",
                                    "leaving InterstitialAd(" + kUnitA + ")",
                                    "closed InterstitialAd(" + kUnitA + ")"));
}

// Each test begins with the video just shown, so its times count from Show. No frame has run since
// then, and the opening event arrives during the first wait in the test body.
class NetworkARewardedTest : public NetworkATest {
protected:
    void SetUp() override {
        NetworkATest::SetUp();
        ad.Events().OnAdOpening = Record("opening");
        ad.Events().OnAdClosed = Record("closed");
        ad.Events().OnUserEarnedReward = [this](const NetworkAEventSender&,
                                                const services::NetworkAReward& reward) {
            // The cast makes the amount read "25", without decimals.
            events.push_back("reward " + std::to_string(static_cast<int>(reward.Amount)) + " " + reward.Type);
        };
        LoadAndWait(ad);
        ASSERT_TRUE(ad.Show());
    }

    // Constructed before SetUp has configured the network; the load is made only afterwards, in
    // SetUp.
    services::NetworkARewardedAd ad{kUnitA};
};

TEST_F(NetworkARewardedTest, AVideoWatchedToItsEndEarnsTheRewardBeforeItCloses) {
    // 14.9 seconds is just short of the end and 15.1 just past it. The reward therefore comes from
    // the video running out while the ad is still up, not from closing it.
    Seconds(14.9);
    EXPECT_THAT(events, ElementsAre("opening RewardedAd(" + kUnitA + ")"));
    Seconds(0.2);
    EXPECT_THAT(events, ElementsAre("opening RewardedAd(" + kUnitA + ")", "reward 25 coins"));
    ASSERT_TRUE(Screen().PressClose());
    Frames(1);
    EXPECT_THAT(events, ElementsAre("opening RewardedAd(" + kUnitA + ")", "reward 25 coins",
                                    "closed RewardedAd(" + kUnitA + ")"));
}

TEST_F(NetworkARewardedTest, AVideoClosedBeforeItsEndEarnsNothing) {
    // Six seconds is past the 5 at which the button comes up and well short of the 15 that earn
    // the reward. The 20 after closing reach 26 in all, so a countdown still running unseen would
    // give itself away.
    Seconds(6.0);
    ASSERT_TRUE(Screen().PressClose());
    Seconds(20.0);
    EXPECT_THAT(events,
                ElementsAre("opening RewardedAd(" + kUnitA + ")", "closed RewardedAd(" + kUnitA + ")"));
}

class NetworkABannerTest : public NetworkATest {
protected:
    void SetUp() override {
        // Chosen before the base SetUp starts the networks. The figures in the banner tests belong
        // to this device: 1080 by 2340 pixels at a density of 2.75.
        UseDevice("android-phone");
        NetworkATest::SetUp();
    }
};

TEST_F(NetworkABannerTest, SizesArePixelsOfTheDevicesDensity) {
    EXPECT_FLOAT_EQ(services::NetworkASdk::DensityScale(), 2.75f);
    const services::NetworkABannerView standard(kUnitA, services::NetworkAAdSize::Banner(),
                                                services::NetworkAAdPosition::Bottom);
    // 320 x 50 comes to 880 x 137.5 pixels.
    EXPECT_FLOAT_EQ(standard.GetWidthInPixels(), 320 * 2.75f);
    EXPECT_FLOAT_EQ(standard.GetHeightInPixels(), 50 * 2.75f);
    // 1080 pixels are 393 density-independent ones, and 15 % of that 59.
    const services::NetworkAAdSize adaptive =
        services::NetworkAAdSize::CurrentOrientationAnchoredAdaptive(services::NetworkAAdSize::kFullWidth);
    EXPECT_EQ(adaptive.Width(), 393);
    EXPECT_EQ(adaptive.Height(), 59);
    // 15 % of 200 is 30, which is raised to 50, and 15 % of 800 is 120, which is cut to 90.
    EXPECT_EQ(services::NetworkAAdSize::CurrentOrientationAnchoredAdaptive(200).Height(), 50);
    EXPECT_EQ(services::NetworkAAdSize::CurrentOrientationAnchoredAdaptive(800).Height(), 90);
}

TEST_F(NetworkABannerTest, ALoadedBannerShowsAtItsEdgeUntilHiddenOrDestroyed) {
    services::NetworkABannerView view(kUnitA, services::NetworkAAdSize::Banner(),
                                      services::NetworkAAdPosition::Bottom);
    view.Events().OnAdLoaded = Record("loaded");
    view.Events().OnAdOpening = Record("opening");
    view.Events().OnAdClosed = Record("closed");
    view.LoadAd();
    // LoadAd only starts the request; the banner appears by itself once it has loaded, with no
    // call to Show.
    EXPECT_TRUE(Screen().Banners().empty());
    ASSERT_TRUE(RunUntil([this] { return !events.empty(); }));
    EXPECT_THAT(events, ElementsAre("loaded BannerView(" + kUnitA + ")"));
    std::vector<services::BannerOnScreen> banners = Screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, AdNetwork::A);
    EXPECT_EQ(banners[0].unitId, kUnitA);
    EXPECT_EQ(banners[0].edge, services::BannerEdge::Bottom);
    EXPECT_FLOAT_EQ(banners[0].size.x, 880.0f);
    // Centred across the screen: (1080 - 880) / 2 = 100.
    EXPECT_FLOAT_EQ(banners[0].origin.x, 100.0f);
    EXPECT_FLOAT_EQ(banners[0].origin.y, 0.0f);

    // A banner is pressed by its id, as more than one can be on the screen. One press reports both
    // opening and closed, and the banner itself stays up.
    ASSERT_TRUE(Screen().PressBanner(banners[0].id));
    Frames(1);
    EXPECT_THAT(events, ElementsAre("loaded BannerView(" + kUnitA + ")", "opening BannerView(" + kUnitA + ")",
                                    "closed BannerView(" + kUnitA + ")"));
    EXPECT_EQ(services::DeviceBridge::Instance().Urls().Opened().Last(),
              "https://puzzle-garden.example.com/install");

    // Hiding keeps the loaded ad, so Show brings it back without another load. Hide, Show and
    // Destroy each change the screen at once, with no frame between.
    view.Hide();
    EXPECT_TRUE(Screen().Banners().empty());
    view.Show();
    EXPECT_EQ(Screen().Banners().size(), 1u);
    view.Destroy();
    EXPECT_TRUE(Screen().Banners().empty());
}

TEST_F(NetworkABannerTest, ABannerAtTheTopSitsUnderTheScreensTopEdge) {
    services::NetworkABannerView view(kUnitA, services::NetworkAAdSize::Banner(),
                                      services::NetworkAAdPosition::Top);
    view.LoadAd();
    ASSERT_TRUE(RunUntil([this] { return !Screen().Banners().empty(); }));
    const services::BannerOnScreen banner = Screen().Banners().front();
    EXPECT_EQ(banner.edge, services::BannerEdge::Top);
    // The origin is the lower left corner and y grows upwards, so the banner starts its own height
    // below the top: 2340 - 137.5 = 2202.5.
    EXPECT_FLOAT_EQ(banner.origin.y, 2340.0f - 50 * 2.75f);
}

TEST_F(NetworkABannerTest, AFailedLoadCarriesTheNetworksMessageAndShowsNothing) {
    // Takes the place of the settings from SetUp, and the networks are started again under them.
    // With a fill of 0 the load is refused.
    Configure(R"({"networks": {"A": {"fill": 0, "latencySeconds": 0.5}}})");
    StartNetworks();
    services::NetworkABannerView view(kUnitA, services::NetworkAAdSize::Banner(),
                                      services::NetworkAAdPosition::Bottom);
    view.Events().OnAdFailedToLoad = [this](const NetworkAEventSender& sender,
                                            const services::NetworkALoadError& error) {
        events.push_back(sender.ToString() + ": " + error.Message);
    };
    view.LoadAd();
    // Waits for the failure event, as a banner that never loads gives the screen nothing to wait
    // for.
    ASSERT_TRUE(RunUntil([this] { return !events.empty(); }));
    EXPECT_THAT(events, ElementsAre("BannerView(" + kUnitA + "): No fill."));
    EXPECT_TRUE(Screen().Banners().empty());
}

}  // namespace
