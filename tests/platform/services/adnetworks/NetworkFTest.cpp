/*
 * Drives the interstitial, rewarded video and banner of ad network F on a simulated device and
 * checks what they report. Callbacks append short texts to the shared events list, so a test can
 * compare the whole sequence, order included. The network has to be configured before it is
 * started, and an ad needs its scene object and handlers before it loads. Time moves only when a
 * test runs frames or seconds, which is why most checks on events follow at least one extra frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/adnetworks/AdNetworkFixture.h"
#include "platform/services/adnetworks/NetworkFAdView.h"
#include "platform/services/adnetworks/NetworkFInterstitialAd.h"
#include "platform/services/adnetworks/NetworkFRewardedVideoAd.h"

namespace {

using adnetworktest::kUnitF;
using services::AdNetwork;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class NetworkFTest : public adnetworktest::AdNetworkTest {
protected:
    void SetUp() override {
        // A fill of 1 and a single advertiser make the outcome predictable: a load finds an ad,
        // and a click can only open that advertiser's address. The tests below pick their waits
        // around these numbers, so changing 15, 5 or 120 here means changing them too.
        Configure(R"({"screen": {"videoSeconds": 15, "videoCloseSeconds": 5}, "networks": {"F": {"fill": 1,
            "latencySeconds": 0.5, "expirySeconds": 120,
            "advertisers": [{"name": "Cozy Match", "url": "https://cozymatch.example.net/play"}]}}})");
        StartNetworks();
    }

    // The name is captured by value because the callback runs long after this call has returned.
    std::function<void()> Record(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }
    std::function<void(const std::string&)> RecordError() {
        return [this](const std::string& error) { events.push_back("error: " + error); };
    }

    // Hooks up the four events that full-screen ads and the banner view share. A test that expects
    // a close, completion or reward adds that handler itself.
    template <class Ad>
    void Attach(Ad& ad) {
        ad.Register(EventObject());
        ad.Events().DidLoad = Record("load");
        ad.Events().DidFailWithError = RecordError();
        ad.Events().WillLogImpression = Record("impression");
        ad.Events().DidClick = Record("click");
    }
    // Waits until the ad is valid, then runs one more frame so that the load event is in the list
    // before the test goes on. A failed ASSERT leaves only this helper, not the calling test.
    template <class Ad>
    void LoadAndWait(Ad& ad) {
        ad.LoadAd();
        ASSERT_TRUE(RunUntil([&ad] { return ad.IsValid(); }));
        Frames(1);
    }
};

TEST_F(NetworkFTest, AnAdObjectsEventsComeOnlyThroughALiveRegisteredSceneObject) {
    services::NetworkFInterstitialAd unregistered(kUnitF);
    unregistered.Events().DidLoad = Record("unregistered load");
    engine::SceneObject& holder = scene().CreateObject("Gone");
    services::NetworkFInterstitialAd orphaned(adnetworktest::kOtherUnitF);
    orphaned.Register(holder);
    orphaned.Events().DidLoad = Record("orphaned load");
    // The holder goes after registration but before the load, so the load event finds no living
    // object to pass through.
    scene().Destroy(holder);
    Frames(1);
    unregistered.LoadAd();
    orphaned.LoadAd();
    ASSERT_TRUE(RunUntil([&] { return unregistered.IsValid() && orphaned.IsValid(); }));
    Frames(2);
    EXPECT_TRUE(events.empty());
    // Two silent ads give two warnings.
    EXPECT_EQ(log->TextsAt(engine::LogLevel::Warning).size(), 2u) << "one warning per object, not per event";
}

TEST_F(NetworkFTest, AnInterstitialReportsLoadImpressionClickAndClose) {
    services::NetworkFInterstitialAd ad(kUnitF);
    Attach(ad);
    ad.Events().DidClose = Record("close");
    LoadAndWait(ad);
    ASSERT_TRUE(ad.Show());
    // Showing uses up the loaded ad, so it stops being valid while it is still on screen.
    EXPECT_FALSE(ad.IsValid());
    Frames(1);
    ASSERT_TRUE(Screen().PressAd());
    Seconds(3.0);
    ASSERT_TRUE(Screen().PressClose());
    Frames(1);
    EXPECT_THAT(events, ElementsAre("load", "impression", "click", "close"));
    EXPECT_EQ(services::DeviceBridge::Instance().Urls().Opened().Last(),
              "https://cozymatch.example.net/play");
}

// Starts each test with a rewarded video already on screen, so "load" and "impression" head every
// expected list.
class NetworkFRewardedTest : public NetworkFTest {
protected:
    void SetUp() override {
        NetworkFTest::SetUp();
        Attach(ad);
        ad.Events().VideoComplete = Record("complete");
        ad.Events().DidSucceed = Record("succeed");
        ad.Events().DidClose = Record("close");
        LoadAndWait(ad);
        ASSERT_TRUE(ad.Show());
    }

    // As a member of the derived fixture the ad is destroyed before the inherited events list its
    // callbacks write to.
    services::NetworkFRewardedVideoAd ad{kUnitF};
};

TEST_F(NetworkFRewardedTest, AVideoWatchedToItsEndCompletesAndSucceedsBeforeItCloses) {
    // Just past the 15 second video.
    Seconds(15.1);
    ASSERT_TRUE(Screen().PressClose());
    Frames(1);
    EXPECT_THAT(events, ElementsAre("load", "impression", "complete", "succeed", "close"));
}

TEST_F(NetworkFRewardedTest, AVideoClosedEarlyNeitherCompletesNorSucceeds) {
    EXPECT_FALSE(Screen().PressClose()) << "no close button yet";
    // 5.1 seconds is past the 5 second close delay but well short of the video's end.
    Seconds(5.1);
    ASSERT_TRUE(Screen().PressClose());
    // Brings the total to 20.1 seconds, beyond the 15 second length, so a completion still pending
    // after the close would show up in the list.
    Seconds(15.0);
    EXPECT_THAT(events, ElementsAre("load", "impression", "close"));
}

TEST_F(NetworkFTest, ShowingWhatIsNotValidFailsWithAnError) {
    services::NetworkFInterstitialAd ad(kUnitF);
    Attach(ad);
    EXPECT_FALSE(ad.Show());
    Frames(1);
    EXPECT_THAT(events, ElementsAre("error: Ad not loaded or no longer valid"));
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

TEST_F(NetworkFTest, ALoadedAdIsNoLongerValidOnceItExpires) {
    services::NetworkFRewardedVideoAd ad(kUnitF);
    Attach(ad);
    LoadAndWait(ad);
    // The ad expires 120 seconds after loading: at about 119 it is still valid, at about 120.5 it
    // is not.
    Seconds(119.0);
    EXPECT_TRUE(ad.IsValid());
    Seconds(1.5);
    EXPECT_FALSE(ad.IsValid());
    EXPECT_FALSE(ad.Show());
}

class NetworkFBannerTest : public NetworkFTest {
protected:
    void SetUp() override {
        // The device is chosen before the base SetUp starts the networks.
        UseDevice("android-small");
        NetworkFTest::SetUp();
    }
};

TEST_F(NetworkFBannerTest, ABannerViewIsTheScreensWidthAndFiftyHighAndShowsOnlyOnceShown) {
    services::NetworkFAdView view(kUnitF, services::NetworkFAdSize::BannerHeight50);
    Attach(view);
    view.LoadAd();
    ASSERT_TRUE(RunUntil([this] { return !events.empty(); }));
    EXPECT_TRUE(Screen().Banners().empty()) << "loaded, not yet shown";
    view.Show(services::NetworkFAdPosition::Bottom);
    const std::vector<services::BannerOnScreen> banners = Screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, AdNetwork::F);
    EXPECT_FLOAT_EQ(banners[0].size.x, 720.0f);
    // The requested height of 50 comes out as 100 pixels, a scale of 2 on this device. An origin
    // of y = 0 for a bottom banner shows that y counts up from the lower edge.
    EXPECT_FLOAT_EQ(banners[0].size.y, 100.0f);
    EXPECT_FLOAT_EQ(banners[0].origin.y, 0.0f);
    Frames(1);
    ASSERT_TRUE(Screen().PressBanner(banners[0].id));
    Frames(1);
    // The view is still shown, so the new fill earns its impression without another Show. Three
    // events are already there, and load plus impression make five. The frame after that would
    // reveal an impression counted twice.
    view.LoadAd();
    ASSERT_TRUE(RunUntil([this] { return events.size() == 5; }));
    Frames(1);
    EXPECT_THAT(events, ElementsAre("load", "impression", "click", "load", "impression"))
        << "each fill is seen once";
    view.Dispose();
    EXPECT_TRUE(Screen().Banners().empty());
}

}  // namespace
