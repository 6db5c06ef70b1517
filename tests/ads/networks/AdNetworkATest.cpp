// What network A's adapter does on its own; what every adapter does is in AdapterContractTest.cpp.
#include "ads/networks/AdNetworkA.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ads/networks/AdapterFixture.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/Game.h"
#include "platform/engine/Screen.h"
#include "platform/services/adnetworks/UnitIdForm.h"
#include "support/CaseName.h"

namespace {

using adaptertest::Outcome;
using KaloGame::AdNetworkA;
using KaloGame::AdPlacement;
using KaloGame::AdType;
using KaloGame::Advertiser;

// The adapter's own Name(), which its analytics events carry as the network.
constexpr const char* kNetwork = "neta";

// Wraps the shared adapter fixture for this one network. A test picks the device if it matters,
// calls Configure, then Wake, waits for a load where it needs one, asks for an ad and waits for
// the outcome before reading results, events or logs.
class AdNetworkATest : public adaptertest::AdapterTest {
protected:
    // `fill` of 1.0 lets loads succeed and 0.0 makes them end in "No fill". `extra` is JSON text
    // added to the network's settings, so it starts with its own comma.
    void Configure(double fill, const std::string& extra = "") { ConfigureNetwork("A", fill, extra); }

    AdNetworkA& Wake() {
        // WakeWith sets `adapter`, so Ask and the wait helpers may only be used after this call.
        WakeWith(adapter);
        return *adapter;
    }

    std::shared_ptr<KaloGame::AdTask> Ask(AdType type, int idIdx,
                                          AdPlacement placement = AdPlacement::Banner) {
        return Request(*adapter, type, idIdx, placement);
    }

    bool WaitForInterstitials() {
        // The list is empty until start-up has made the objects, so that is tested before front().
        // Only the first unit is awaited; the others may still be loading.
        return RunUntil(
            [&] { return !adapter->interstitials.empty() && adapter->interstitials.front().IsLoaded(); });
    }

    bool WaitForRewarded() {
        // Becomes true only on a platform with rewarded units, which here means the Android
        // device.
        return RunUntil([&] { return adapter->IsRewardedVideoReady(AdPlacement::SkinReward); });
    }

    // A rewarded video of `placement` at its first unit, watched to its end and closed.
    void WatchRewardedToItsEnd(AdPlacement placement = AdPlacement::SkinReward) {
        Ask(AdType::RewardedVideo, 0, placement);
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's own
        // checks still run afterwards.
        ASSERT_TRUE(WaitForFullScreen());
        CloseFullScreen(true);
        ASSERT_TRUE(WaitForOutcomes());
    }

    static nlohmann::json Event(const std::string& action, const std::string& adType,
                                const std::string& unitId) {
        return AdEvent(action, adType, kNetwork, unitId);
    }

    static Outcome ServedByA(bool isRewarded = false) { return Served(Advertiser::NetworkA, isRewarded); }

    AdNetworkA* adapter = nullptr;
};

// Configuration per platform.

struct PlatformCase : testsupport::NamedCase {
    const char* device;
    size_t banners;
    size_t interstitials;
    // Zero means that the reward map has no entry at all, not an entry with an empty list.
    size_t skinRewards;
};

class AdNetworkAPlatformTest : public AdNetworkATest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(AdNetworkAPlatformTest, InitSdkParamsFillsTheUnitsOfTheRunningPlatform) {
    // The device is chosen before Wake, because the unit lists are filled for the platform running
    // at that moment.
    OnDevice(GetParam().device);
    Configure(1.0);
    AdNetworkA& a = Wake();

    EXPECT_EQ(a.Name(), kNetwork);
    EXPECT_EQ(a.Advertiser(), Advertiser::NetworkA);
    EXPECT_EQ(a.unitid_banners.size(), GetParam().banners);
    EXPECT_EQ(a.interstitialIds.size(), GetParam().interstitials);
    if (GetParam().skinRewards == 0) {
        EXPECT_TRUE(a.rewardUnitIds.empty());
    } else {
        ASSERT_EQ(a.rewardUnitIds.size(), 1U);
        EXPECT_EQ(a.rewardUnitIds.at(AdPlacement::SkinReward).size(), GetParam().skinRewards);
    }
    // A set drops duplicates, so its size equals the sum of the counts only if no unit is used
    // twice, within a list or across ad types. Android gives 2 + 2 + 2 = 6, desktop 2 + 3 + 0 = 5.
    std::set<std::string> ids;
    for (const auto* list : {&a.unitid_banners, &a.interstitialIds}) {
        ids.insert(list->begin(), list->end());
    }
    for (const auto& [placement, list] : a.rewardUnitIds) {
        ids.insert(list.begin(), list.end());
    }
    EXPECT_EQ(ids.size(), GetParam().banners + GetParam().interstitials + GetParam().skinRewards);
    for (const std::string& id : ids) {
        EXPECT_TRUE(services::IsUnitIdOfForm(services::AdNetwork::A, id)) << id;
    }
    // A unit id has its publisher part before '/', the app id before '~', and both must agree. The
    // 11 further characters of the app id are the '~' and ten more.
    const std::string publisher = a.unitid_banners.front().substr(0, a.unitid_banners.front().find('/'));
    EXPECT_EQ(a.appid.substr(0, a.appid.find('~')), publisher);
    EXPECT_EQ(a.appid.size(), publisher.size() + 11);
}

TEST_P(AdNetworkAPlatformTest, SetSdkParamsDebugPutsOneTestUnitPerAdType) {
    OnDevice(GetParam().device);
    Configure(1.0);
    AdNetworkA& a = Wake();
    // A second adapter that only fills its parameters supplies the live ids to compare with.
    AdNetworkA live;
    live.InitSdkParams();

    a.SetSdkParamsDebug();

    EXPECT_EQ(a.appid, live.appid);
    // The lists keep their lengths, so an index valid for live units stays valid for test units,
    // although each list then repeats a single id.
    EXPECT_EQ(a.unitid_banners.size(), live.unitid_banners.size());
    EXPECT_EQ(a.interstitialIds.size(), live.interstitialIds.size());
    EXPECT_EQ(std::set(a.unitid_banners.begin(), a.unitid_banners.end()).size(), 1U);
    EXPECT_EQ(std::set(a.interstitialIds.begin(), a.interstitialIds.end()).size(), 1U);
    EXPECT_NE(a.unitid_banners.front(), live.unitid_banners.front());
    EXPECT_NE(a.unitid_banners.front(), a.interstitialIds.front());
    EXPECT_TRUE(services::IsUnitIdOfForm(services::AdNetwork::A, a.interstitialIds.front()));
    // Runs no iteration on desktop and iOS, where the reward map is empty.
    for (const auto& [placement, list] : a.rewardUnitIds) {
        EXPECT_EQ(list.size(), live.rewardUnitIds.at(placement).size());
        EXPECT_EQ(std::set(list.begin(), list.end()).size(), 1U);
        EXPECT_NE(list.front(), a.interstitialIds.front());
    }
}

// Only Android has rewarded units, which is why the rewarded tests further down choose
// android-phone.
INSTANTIATE_TEST_SUITE_P(Platforms, AdNetworkAPlatformTest,
                         ::testing::Values(PlatformCase{{"Android"}, "android-phone", 2, 2, 2},
                                           PlatformCase{{"Desktop"}, "desktop", 2, 3, 0},
                                           PlatformCase{{"Ios"}, "iphone-x", 2, 3, 0}),
                         testsupport::CaseName());

TEST_F(AdNetworkATest, TestUnitsDifferBetweenPlatforms) {
    AdNetworkA other;
    // No start-up is needed here: the parameters are filled on the fixture's starting device
    // first, then again after the switch to Android.
    other.InitSdkParams();
    other.SetSdkParamsDebug();
    OnDevice("android-phone");
    AdNetworkA android;
    android.InitSdkParams();
    android.SetSdkParamsDebug();
    EXPECT_NE(android.interstitialIds.front(), other.interstitialIds.front());
}

TEST_F(AdNetworkATest, DebugSwitchMakesStartUpLoadTheTestUnits) {
    // The switch is global. It is set before Wake, because start-up decides which units to load,
    // and cleared before the first ASSERT, which could leave the test early and pass the setting
    // on to later tests.
    KaloGame::Game::DEBUG = true;
    Configure(1.0);
    AdNetworkA& a = Wake();
    KaloGame::Game::DEBUG = false;
    AdNetworkA live;
    live.InitSdkParams();
    ASSERT_FALSE(a.interstitials.empty());
    EXPECT_NE(a.interstitials.front().UnitId(), live.interstitialIds.front());
    EXPECT_EQ(a.interstitials.front().UnitId(), a.interstitialIds.front());
}

// GetPlacementId.

struct PlacementIdCase : testsupport::NamedCase {
    AdPlacement placement;
    int idx;
    // Index into the placement's own list, or -1 for the empty string.
    int expected;
};

class AdNetworkAPlacementIdTest : public AdNetworkATest,
                                  public ::testing::WithParamInterface<PlacementIdCase> {};

TEST_P(AdNetworkAPlacementIdTest, ReturnsTheUnitIdOrTheEmptyString) {
    OnDevice("android-phone");
    Configure(1.0);
    AdNetworkA& a = Wake();
    const PlacementIdCase& c = GetParam();
    std::string expected;
    // With -1 the lookup is skipped and the empty string stays expected. SkipReward depends on
    // this, since at() would throw for a placement that has no list.
    if (c.expected >= 0) {
        const std::vector<std::string>& list = c.placement == AdPlacement::Banner ? a.unitid_banners
                                               : c.placement == AdPlacement::Interstitial
                                                   ? a.interstitialIds
                                                   : a.rewardUnitIds.at(c.placement);
        expected = list.at(static_cast<size_t>(c.expected));
    }
    EXPECT_EQ(a.GetPlacementId(c.placement, c.idx), expected);
}

// Each Android list holds two ids, so 1 is the last valid index and 2 the first one past the end.
// SkipReward has no list and gives the empty string, not another placement's id.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkAPlacementIdTest,
    ::testing::Values(PlacementIdCase{{"Banner0"}, AdPlacement::Banner, 0, 0},
                      PlacementIdCase{{"Banner1"}, AdPlacement::Banner, 1, 1},
                      PlacementIdCase{{"Banner7"}, AdPlacement::Banner, 7, -1},
                      PlacementIdCase{{"BannerMinus1"}, AdPlacement::Banner, -1, -1},
                      PlacementIdCase{{"Interstitial1"}, AdPlacement::Interstitial, 1, 1},
                      PlacementIdCase{{"Interstitial2"}, AdPlacement::Interstitial, 2, -1},
                      PlacementIdCase{{"SkinReward1"}, AdPlacement::SkinReward, 1, 1},
                      PlacementIdCase{{"SkinReward2"}, AdPlacement::SkinReward, 2, -1},
                      PlacementIdCase{{"SkipReward0"}, AdPlacement::SkipReward, 0, -1}),
    testsupport::CaseName());

// Start-up.

TEST_F(AdNetworkATest, StartUpMakesAnObjectPerUnitLogsTheCompletionAndReportsNoLoads) {
    OnDevice("android-phone");
    Configure(1.0);
    AdNetworkA& a = Wake();
    // Objects and ids must match in number and order, because one index is used for both lists.
    // The ASSERT also keeps the loop below within bounds.
    ASSERT_EQ(a.interstitials.size(), a.interstitialIds.size());
    for (size_t i = 0; i < a.interstitials.size(); ++i) {
        EXPECT_EQ(a.interstitials[i].UnitId(), a.interstitialIds[i]);
    }
    EXPECT_TRUE(RunUntil([&] { return a.interstitials.back().IsLoaded(); }));
    EXPECT_TRUE(Logged("[ads]NetworkA initialization complete"));
    EXPECT_TRUE(Logged("[ads]network A: ready, started in 0.10 s"));
    // The rewarded objects are awaited separately, as they need not exist yet when the last
    // interstitial has loaded.
    ASSERT_TRUE(RunUntil([&] { return !a.rewards.empty(); }));
    EXPECT_EQ(a.rewards.at(AdPlacement::SkinReward).size(),
              a.rewardUnitIds.at(AdPlacement::SkinReward).size());
    ASSERT_TRUE(WaitForRewarded());
    // Asked last, when interstitial and rewarded loads have finished, so an event sent by either
    // of them would be seen.
    EXPECT_TRUE(AdEvents().empty());
}

TEST_F(AdNetworkATest, AStartUpThatNeverCompletesIsNeverLoggedAsComplete) {
    OnDevice("android-phone");
    Configure(1.0, R"(, "startNeverCompletes": true)");
    AdNetworkA& a = Wake();
    // A normal start-up takes 0.10 seconds, so three seconds leave ample time for a completion
    // that must not come.
    Seconds(3.0);
    EXPECT_FALSE(a.IsRewardedVideoReady(AdPlacement::SkinReward));
    EXPECT_FALSE(Logged("[ads]NetworkA initialization complete"));
}

TEST_F(AdNetworkATest, WithoutRewardedUnitsNoRewardedVideoLoadsAndAShowHandsOn) {
    Configure(1.0);
    AdNetworkA& a = Wake();
    Seconds(3.0);
    // An explicit request must not create a map entry either, as there is no other placement whose
    // units it could borrow.
    a.RequestRewardAd(AdPlacement::SkinReward);
    EXPECT_TRUE(a.rewards.empty());
    EXPECT_FALSE(a.IsRewardedVideoReady(AdPlacement::SkinReward));

    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(Results(), std::vector<Outcome>{kFailed});
    // The failed show is still reported, with an empty unit id because no unit belongs to it.
    EXPECT_EQ(AdEvents(), std::vector<nlohmann::json>{Event("FailedShow", "RewardedVideo", "")});
}

// Interstitials.

TEST_F(AdNetworkATest, AnInterstitialReportsItsOpeningAndItsClickAndLogsItsClose) {
    Configure(1.0);
    AdNetworkA& a = Wake();
    ASSERT_TRUE(WaitForInterstitials());
    const std::string unit = a.interstitialIds[0];

    const auto task = Ask(AdType::Interstitial, 0);
    ASSERT_TRUE(WaitForFullScreen());
    // The adapter holds the very task it was given while the ad is on screen.
    EXPECT_EQ(a.m_interstitialTask, task);
    // The click has to come before the close, since only an ad on screen can be pressed.
    ASSERT_TRUE(Screen().PressAd());
    CloseFullScreen();
    ASSERT_TRUE(WaitForOutcomes());

    EXPECT_EQ(Results(), std::vector<Outcome>{ServedByA()});
    // The list is compared whole, so the close may add no analytics event; it appears only in the
    // log.
    EXPECT_EQ(AdEvents(), (std::vector<nlohmann::json>{Event("Show", "Interstitial", unit),
                                                       Event("Clicked", "Interstitial", unit)}));
    EXPECT_TRUE(Logged("[ads]HandleAdClosed event received. sender: InterstitialAd(" + unit + "), args: "));
}

TEST_F(AdNetworkATest, FailedShowsLoadTheObjectsTheAdapterHasAgainAndMakeNoMore) {
    OnDevice("android-phone");
    Configure(0.0);
    AdNetworkA& a = Wake();
    // Lets the start-up loads fail first, so both shows meet objects that exist but hold no ad.
    Seconds(3.0);
    Ask(AdType::Interstitial, 0);
    Ask(AdType::RewardedVideo, 1, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes(2));
    // Equal sizes show that the objects were reused; appending a new one after each failure would
    // make the lists grow with every request.
    EXPECT_EQ(a.interstitials.size(), a.interstitialIds.size());
    EXPECT_EQ(a.rewards.at(AdPlacement::SkinReward).size(),
              a.rewardUnitIds.at(AdPlacement::SkinReward).size());
}

// Rewarded videos.

TEST_F(AdNetworkATest, ARewardedVideoLogsItsRewardAndReportsItsShowWithADurationOnItsClose) {
    OnDevice("android-phone");
    Configure(1.0);
    AdNetworkA& a = Wake();
    ASSERT_TRUE(WaitForRewarded());
    const std::string unit = a.rewardUnitIds.at(AdPlacement::SkinReward)[0];

    WatchRewardedToItsEnd();

    const std::vector<nlohmann::json> events = AdEvents();
    // The reward is reported first and the show only when the video closes, so the order of these
    // two events matters.
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0], Event("RewardReceived", "RewardedVideo", unit));
    nlohmann::json shown = events[1];
    EXPECT_TRUE(shown.contains("duration"));
    // The duration varies from run to run, so its presence is checked and the field removed before
    // the exact comparison.
    shown.erase("duration");
    EXPECT_EQ(shown, Event("Show", "RewardedVideo", unit));
    EXPECT_TRUE(Logged("[ads]User rewarded with: 1 reward"));
    EXPECT_TRUE(Logged("[ads]ads Close"));
}

TEST_F(AdNetworkATest, RewardedDurationComesFromTheRewardTimer) {
    OnDevice("android-phone");
    Configure(1.0);
    {
        // The inner braces end the batch, and with it the building of the analytics object, before
        // the adapter wakes.
        const engine::Scene::BuildBatch batch(scene());
        scene().CreateObject("Analytics").AddComponent<KaloGame::AnalyticsWrapper>();
    }
    Wake();
    ASSERT_TRUE(WaitForRewarded());

    WatchRewardedToItsEnd();

    const std::vector<nlohmann::json> events = AdEvents();
    ASSERT_FALSE(events.empty());
    // A missing duration reads as 0 and fails the check instead of throwing.
    EXPECT_GE(events.back().value("duration", int64_t{0}), 1000);
}

TEST_F(AdNetworkATest, PlacementWithoutItsOwnUnitsLoadsTheFirstPlacementsUnits) {
    OnDevice("android-phone");
    Configure(1.0);
    AdNetworkA& a = Wake();
    a.RequestRewardAd(AdPlacement::CoinReward);
    // CoinReward has no units of its own, so it gets one object for each of the two SkinReward
    // units, in the same order.
    ASSERT_EQ(a.rewards.at(AdPlacement::CoinReward).size(), 2U);
    EXPECT_EQ(a.rewards.at(AdPlacement::CoinReward)[0].UnitId(),
              a.rewardUnitIds.at(AdPlacement::SkinReward)[0]);
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::CoinReward); }));

    WatchRewardedToItsEnd(AdPlacement::CoinReward);

    EXPECT_EQ(Results(), std::vector<Outcome>{ServedByA(true)});
    // The event carries an empty unit id although the video came from a SkinReward unit, in line
    // with GetPlacementId, which does not borrow ids.
    EXPECT_EQ(AdEvents().front(), Event("RewardReceived", "RewardedVideo", ""));
}

TEST_F(AdNetworkATest, VideoOnScreenWhenTheManagerGoesEndsQuietly) {
    OnDevice("android-phone");
    Configure(1.0);
    Wake();
    ASSERT_TRUE(WaitForRewarded());
    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForFullScreen());

    // The manager is destroyed while the video is still open. The three seconds afterwards give
    // late callbacks time to arrive; none may settle the task or send an event.
    scene().Destroy(KaloGame::Ads::Instance->Object());
    Seconds(3.0);
    EXPECT_EQ(Screen().FullScreen(), nullptr);

    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(AdEvents().empty());
}

// Banners.

struct BannerViewsCase : testsupport::NamedCase {
    // May lie outside the unit list on either side; the adapter moves it to the nearest valid
    // index.
    int idIdx;
    // The views the request creates, the last one shown.
    size_t views;
};

class AdNetworkABannerViewsTest : public AdNetworkATest,
                                  public ::testing::WithParamInterface<BannerViewsCase> {};

TEST_P(AdNetworkABannerViewsTest, ALoadedBannerMakesTheViewsUpToItsOwnAndSizesTheLayoutFromItsHeight) {
    Configure(1.0);
    AdNetworkA& a = Wake();

    Ask(AdType::Banner, GetParam().idIdx);
    ASSERT_TRUE(WaitForOutcomes());

    // With two units, index 5 becomes 1 and makes two views, while -3 becomes 0 and makes one.
    ASSERT_EQ(a.banners.size(), GetParam().views);
    const std::string unit = a.unitid_banners[GetParam().views - 1];
    // Only the view that is shown reports events; one made on the way to it stays silent.
    EXPECT_EQ(AdEvents(),
              (std::vector<nlohmann::json>{Event("Loaded", "Banner", unit), Event("Show", "Banner", unit)}));
    EXPECT_EQ(layout.resets, 1);
    EXPECT_EQ(layout.updates, 1);
    EXPECT_EQ(layout.backdrops, 0);
    // With a view 81 pixels high, BannerHeight is 81 - 15 = 66, and the last logged number is 1170
    // - 81 - 10 = 1079.
    const float h = a.banners.back().GetHeightInPixels();
    EXPECT_FLOAT_EQ(KaloGame::Ads::BannerHeight, h - 15.0f);
    EXPECT_TRUE(Logged("[ads]1170"));
    EXPECT_TRUE(Logged("[ads]10"));
    EXPECT_TRUE(Logged("[ads]" + std::to_string(1170 - static_cast<int>(h) - 10)));
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    EXPECT_TRUE(Logged("Ad Height: 81, width: 540"));
}

INSTANTIATE_TEST_SUITE_P(Indexes, AdNetworkABannerViewsTest,
                         ::testing::Values(BannerViewsCase{{"PastTheUnits"}, 5, 2},
                                           BannerViewsCase{{"Negative"}, -3, 1}),
                         testsupport::CaseName());

TEST_F(AdNetworkATest, SecondBannerRequestForTheSameIndexReusesTheView) {
    Configure(1.0);
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes());

    Ask(AdType::Banner, 0);
    // The first banner leaves the screen before the second is served. Waiting for that moment
    // proves the banner was really taken down and shown again.
    EXPECT_TRUE(RunUntil([&] { return Screen().Banners().empty(); }));
    ASSERT_TRUE(WaitForOutcomes(2));

    // One view but two Show events: the object is reused, while each serving is reported and
    // resets the layout.
    EXPECT_EQ(a.banners.size(), 1U);
    EXPECT_EQ(Screen().Banners().size(), 1U);
    EXPECT_EQ(layout.resets, 2);
    EXPECT_EQ(CountOf(Event("Show", "Banner", a.unitid_banners[0])), 2U);
}

struct BannerSizeCase : testsupport::NamedCase {
    const char* device;
    float densityScale;
    float viewHeight;
};

class AdNetworkABannerSizeTest : public AdNetworkATest,
                                 public ::testing::WithParamInterface<BannerSizeCase> {};

TEST_P(AdNetworkABannerSizeTest, BannerHeightIsTheViewLessItsTrim) {
    // A copy of the profile is changed, so the density can be varied without touching the shared
    // device table.
    engine::DeviceProfile device = *engine::FindDeviceProfile(GetParam().device);
    device.densityScale = GetParam().densityScale;
    OnDevice(device);
    Configure(1.0);
    AdNetworkA& a = Wake();

    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes());

    // The trim of 15 grows with the density, and a density of zero counts as 1 here. So iPad gives
    // 100 - 30 = 70, Android 162.25 - 41.25 = 121, and zero density 0 - 15 = -15.
    const float scale = GetParam().densityScale == 0.0f ? 1.0f : GetParam().densityScale;
    EXPECT_FLOAT_EQ(a.banners[0].GetHeightInPixels(), GetParam().viewHeight);
    EXPECT_FLOAT_EQ(KaloGame::Ads::BannerHeight, GetParam().viewHeight - 15.0f * scale);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AdNetworkABannerSizeTest,
    ::testing::Values(BannerSizeCase{{"Ipad"}, "ipad", 2.0f, 100.0f},                // 320 x 50
                      BannerSizeCase{{"Desktop"}, "desktop", 1.0f, 81.0f},           // 15 % of 540
                      BannerSizeCase{{"Android"}, "android-phone", 2.75f, 162.25f},  // 15 % of 393
                      BannerSizeCase{{"DensityZero"}, "desktop", 0.0f, 0.0f}),
    testsupport::CaseName());

TEST_F(AdNetworkATest, ABannerLoadFailureIsWrittenToTheEngineLog) {
    // With no fill the request must both fail its task and leave the reason in the engine log.
    Configure(0.0);
    Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(Results(), std::vector<Outcome>{kFailed});
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: No fill."));
}

TEST_F(AdNetworkATest, BannerClickReportsClicked) {
    Configure(1.0);
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_TRUE(Screen().PressBanner(Screen().Banners().at(0).id));
    // A few frames let the click travel from the screen to the adapter's event.
    Frames(3);
    EXPECT_EQ(AdEvents().back(), Event("Clicked", "Banner", a.unitid_banners[0]));
}

TEST_F(AdNetworkATest, RemoteBannerSwitchShowsTheBackdrop) {
    const std::filesystem::path tuning = dataFolder.Path() / "tuning.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // analytics starts and reads it.
    std::ofstream(tuning) << R"({"banner": "1"})";
    services::AnalyticsSettings settings;
    settings.defaultTuning = tuning;
    settings.remoteConfigDelaySeconds = 0.0;
    StartAnalytics(settings);
    Configure(1.0);
    Wake();
    Seconds(0.5);
    // Without this check a tuning that had not arrived would look like a missing backdrop. The
    // banner tests without the switch expect zero backdrops.
    ASSERT_TRUE(KaloGame::AnalyticsWrapper::IsShowUIBanner());

    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(layout.backdrops, 1);
}

}  // namespace
