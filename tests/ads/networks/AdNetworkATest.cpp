#include "ads/networks/AdNetworkA.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ads/networks/AdapterFixture.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/Game.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/adnetworks/UnitIdForm.h"
#include "support/CaseName.h"

namespace {

using adaptertest::Outcome;
using KaloGame::AdNetworkA;
using KaloGame::AdPlacement;
using KaloGame::AdType;
using KaloGame::Advertiser;

constexpr const char* kNetwork = "neta";

// Network A's settings over the built-in ones: every load answered after `latency` with `fill`, and short
// full-screen ads.
std::string NetworkA(double fill, const std::string& extra = "") {
    return R"({"screen": {"interstitialCloseSeconds": 0.5, "videoSeconds": 2, "videoCloseSeconds": 0.5},
               "networks": {"A": {"fill": )" +
           std::to_string(fill) + R"(, "latencySeconds": 0.1, "startSeconds": 0.1, "countries": {})" + extra +
           "}}}";
}

class AdNetworkATest : public adaptertest::AdapterTest {
protected:
    void UseDevice(std::string_view id) {
        engine->GetScreen() = engine::Screen(*engine::FindDeviceProfile(id));
    }

    AdNetworkA& Wake() {
        WakeWith(adapter);
        return *adapter;
    }

    // A request over its own waterfall of network A's units.
    std::shared_ptr<KaloGame::AdTask> RequestOver(AdType type, const std::vector<int>& idIdxs,
                                                  AdPlacement placement) {
        auto waterfall = std::make_shared<KaloGame::AdTask::Waterfall>();
        for (const int idIdx : idIdxs) {
            waterfall->push_back({adapter, idIdx});
        }
        auto task = std::make_shared<KaloGame::AdTask>(type, waterfall, Record());
        task->Placement = placement;
        task->ReqNextAd();
        return task;
    }

    std::shared_ptr<KaloGame::AdTask> Ask(AdType type, int idIdx,
                                          AdPlacement placement = AdPlacement::Banner) {
        return Request(*adapter, type, idIdx, placement);
    }

    bool WaitForOutcomes(size_t count) {
        return RunUntil([&] { return outcomes.size() >= count; });
    }

    bool WaitForFullScreen() {
        return RunUntil([&] { return Screen().FullScreen() != nullptr; });
    }

    // Closes the full-screen ad as soon as its close button is up, or once its video ended.
    void CloseFullScreen(bool watchToEnd) {
        ASSERT_TRUE(RunUntil([&] {
            return Screen().CloseButtonShown() && (!watchToEnd || Screen().VideoSecondsLeft() <= 0.0);
        }));
        ASSERT_TRUE(Screen().PressClose());
    }

    bool WaitForInterstitials() {
        return RunUntil(
            [&] { return !adapter->interstitials.empty() && adapter->interstitials.front().IsLoaded(); });
    }

    size_t EventCount(const nlohmann::json& event) const {
        size_t count = 0;
        for (const nlohmann::json& sent : AdEvents()) {
            count += sent == event ? 1 : 0;
        }
        return count;
    }

    static nlohmann::json Event(const std::string& action, const std::string& adType,
                                const std::string& unitId) {
        return AdEvent(action, adType, kNetwork, unitId);
    }

    static Outcome Served(bool isRewarded) { return {true, isRewarded, Advertiser::NetworkA, 0}; }

    // The outcomes without their frames.
    std::vector<Outcome> Reported() const {
        std::vector<Outcome> reported = outcomes;
        for (Outcome& outcome : reported) {
            outcome.frame = 0;
        }
        return reported;
    }

    AdNetworkA* adapter = nullptr;
};

const Outcome kFailed{false, false, Advertiser::NetworkA, 0};

// Configuration per platform.

struct PlatformCase : testsupport::NamedCase {
    const char* device;
    size_t banners;
    size_t interstitials;
    size_t skinRewards;
};

class AdNetworkAPlatformTest : public AdNetworkATest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(AdNetworkAPlatformTest, InitSdkParamsFillsTheUnitsOfTheRunningPlatform) {
    UseDevice(GetParam().device);
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();

    EXPECT_EQ(a.Name(), kNetwork);
    EXPECT_EQ(a.unitid_banners.size(), GetParam().banners);
    EXPECT_EQ(a.interstitialIds.size(), GetParam().interstitials);
    if (GetParam().skinRewards == 0) {
        EXPECT_TRUE(a.rewardUnitIds.empty());
    } else {
        ASSERT_EQ(a.rewardUnitIds.size(), 1U);
        EXPECT_EQ(a.rewardUnitIds.at(AdPlacement::SkinReward).size(), GetParam().skinRewards);
    }
    std::set<std::string> ids;
    for (const auto* list : {&a.unitid_banners, &a.interstitialIds}) {
        ids.insert(list->begin(), list->end());
    }
    for (const auto& [placement, list] : a.rewardUnitIds) {
        ids.insert(list.begin(), list.end());
    }
    EXPECT_EQ(ids.size(), GetParam().banners + GetParam().interstitials + GetParam().skinRewards);
    for (const std::string& id : ids) {
        EXPECT_TRUE(engine::IsUnitIdOfForm(engine::AdNetwork::A, id)) << id;
    }
    const std::string publisher = a.unitid_banners.front().substr(0, a.unitid_banners.front().find('/'));
    EXPECT_EQ(a.appid.substr(0, a.appid.find('~')), publisher);
    EXPECT_EQ(a.appid.size(), publisher.size() + 11);
}

TEST_P(AdNetworkAPlatformTest, SetSdkParamsDebugPutsOneTestUnitPerAdType) {
    UseDevice(GetParam().device);
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    AdNetworkA live;
    live.InitSdkParams();

    a.SetSdkParamsDebug();

    EXPECT_EQ(a.appid, live.appid);
    EXPECT_EQ(a.unitid_banners.size(), live.unitid_banners.size());
    EXPECT_EQ(a.interstitialIds.size(), live.interstitialIds.size());
    EXPECT_EQ(std::set(a.unitid_banners.begin(), a.unitid_banners.end()).size(), 1U);
    EXPECT_EQ(std::set(a.interstitialIds.begin(), a.interstitialIds.end()).size(), 1U);
    EXPECT_NE(a.unitid_banners.front(), live.unitid_banners.front());
    EXPECT_NE(a.unitid_banners.front(), a.interstitialIds.front());
    EXPECT_TRUE(engine::IsUnitIdOfForm(engine::AdNetwork::A, a.interstitialIds.front()));
    for (const auto& [placement, list] : a.rewardUnitIds) {
        EXPECT_EQ(list.size(), live.rewardUnitIds.at(placement).size());
        EXPECT_EQ(std::set(list.begin(), list.end()).size(), 1U);
        EXPECT_NE(list.front(), a.interstitialIds.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdNetworkAPlatformTest,
                         ::testing::Values(PlatformCase{{"Android"}, "android-phone", 2, 2, 2},
                                           PlatformCase{{"Desktop"}, "desktop", 2, 3, 0},
                                           PlatformCase{{"Ios"}, "iphone-x", 2, 3, 0}),
                         testsupport::CaseName());

TEST_F(AdNetworkATest, TestUnitsDifferBetweenPlatforms) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    a.SetSdkParamsDebug();
    const std::string other = a.interstitialIds.front();
    UseDevice("android-phone");
    a.InitSdkParams();
    a.SetSdkParamsDebug();
    EXPECT_NE(a.interstitialIds.front(), other);
}

TEST_F(AdNetworkATest, DebugSwitchMakesStartUpLoadTheTestUnits) {
    KaloGame::Game::DEBUG = true;
    ConfigureNetworks(NetworkA(1.0));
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
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    const PlacementIdCase& c = GetParam();
    std::string expected;
    if (c.expected >= 0) {
        const std::vector<std::string>& list = c.placement == AdPlacement::Banner ? a.unitid_banners
                                               : c.placement == AdPlacement::Interstitial
                                                   ? a.interstitialIds
                                                   : a.rewardUnitIds.at(c.placement);
        expected = list.at(static_cast<size_t>(c.expected));
    }
    EXPECT_EQ(a.GetPlacementId(c.placement, c.idx), expected);
}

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

TEST_F(AdNetworkATest, StartUpLoadsInterstitialsAtOnceAndLogsTheCompletion) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    ASSERT_EQ(a.interstitials.size(), a.interstitialIds.size());
    for (size_t i = 0; i < a.interstitials.size(); ++i) {
        EXPECT_EQ(a.interstitials[i].UnitId(), a.interstitialIds[i]);
    }
    EXPECT_TRUE(RunUntil([&] { return a.interstitials.back().IsLoaded(); }));
    EXPECT_TRUE(Logged("[ads]NetworkA initialization complete"));
    EXPECT_TRUE(Logged("[ads]network A: ready, started in 0.10 s"));
    EXPECT_TRUE(a.rewards.empty());
    EXPECT_TRUE(AdEvents().empty());
}

TEST_F(AdNetworkATest, RewardedVideosLoadAfterARandomWaitOfOneToTwoAndAHalfSeconds) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    std::set<int> waitsInFrames;
    for (const uint32_t seed : {1U, 2U, 3U, 4U, 5U, 6U}) {
        engine::Random::Seed(seed);
        AdNetworkA* a = nullptr;
        auto& ads = WakeWith(a);
        const double start = engine->Time().Time();
        ASSERT_TRUE(RunUntil([&] { return !a->rewards.empty(); }));
        const double waited = engine->Time().Time() - start;
        EXPECT_GE(waited, 1.0);
        EXPECT_LE(waited, 2.5 + kFrame);
        waitsInFrames.insert(static_cast<int>(waited / kFrame));
        EXPECT_EQ(a->rewards.at(AdPlacement::SkinReward).size(),
                  a->rewardUnitIds.at(AdPlacement::SkinReward).size());
        scene().Destroy(ads.Object());
        Frames(1);
    }
    EXPECT_GT(waitsInFrames.size(), 1U);
}

TEST_F(AdNetworkATest, WithoutRewardedUnitsNoRewardedVideoLoadsAndAShowHandsOn) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    Seconds(3.0);
    a.RequestRewardAd(AdPlacement::SkinReward);
    EXPECT_TRUE(a.rewards.empty());
    EXPECT_FALSE(a.IsRewardedVideoReady(AdPlacement::SkinReward));

    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_EQ(Reported(), std::vector<Outcome>{kFailed});
    EXPECT_EQ(AdEvents(), std::vector<nlohmann::json>{Event("FailedShow", "RewardedVideo", "")});
}

// Interstitials.

TEST_F(AdNetworkATest, InterstitialShowsAndCompletesOnCloseThenLoadsAgain) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    ASSERT_TRUE(WaitForInterstitials());
    const std::string unit = a.interstitialIds[0];

    const auto task = Ask(AdType::Interstitial, 0);
    ASSERT_TRUE(WaitForFullScreen());
    EXPECT_EQ(Screen().FullScreen()->unitId, unit);
    EXPECT_TRUE(Logged("[ads]ShowInterstitial-done:NetworkA_0"));
    EXPECT_EQ(a.m_interstitialTask, task);
    ASSERT_TRUE(Screen().PressAd());
    CloseFullScreen(false);
    ASSERT_TRUE(WaitForOutcomes(1));

    EXPECT_EQ(Reported(), std::vector<Outcome>{Served(false)});
    EXPECT_EQ(AdEvents(), (std::vector<nlohmann::json>{Event("Show", "Interstitial", unit),
                                                       Event("Clicked", "Interstitial", unit)}));
    EXPECT_TRUE(Logged("[ads]HandleAdClosed event received. sender: InterstitialAd(" + unit + "), args: "));
    EXPECT_TRUE(WaitForInterstitials());
}

TEST_F(AdNetworkATest, EveryShowOfAnInterstitialReportsOneShowAndOneCompletion) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    constexpr size_t kShows = 3;
    for (size_t shown = 1; shown <= kShows; ++shown) {
        ASSERT_TRUE(WaitForInterstitials());
        Ask(AdType::Interstitial, 0);
        ASSERT_TRUE(WaitForFullScreen());
        CloseFullScreen(false);
        ASSERT_TRUE(WaitForOutcomes(shown));
    }
    Seconds(1.0);
    EXPECT_EQ(Reported(), std::vector<Outcome>(kShows, Served(false)));
    EXPECT_EQ(EventCount(Event("Show", "Interstitial", a.interstitialIds[0])), kShows);
    EXPECT_EQ(AdEvents().size(), kShows);
}

struct FailedShowCase : testsupport::NamedCase {
    double fill;
    int idIdx;
    // Whether the event names the unit at idIdx; otherwise the empty string.
    bool namesUnit;
};

class AdNetworkAFailedShowTest : public AdNetworkATest,
                                 public ::testing::WithParamInterface<FailedShowCase> {};

TEST_P(AdNetworkAFailedShowTest, InterstitialNotReadyReportsFailedShowAndHandsOn) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(GetParam().fill));
    AdNetworkA& a = Wake();
    Seconds(1.0);
    const std::string unit =
        GetParam().namesUnit ? a.interstitialIds.at(static_cast<size_t>(GetParam().idIdx)) : "";

    Ask(AdType::Interstitial, GetParam().idIdx);
    ASSERT_TRUE(WaitForOutcomes(1));

    EXPECT_EQ(Reported(), std::vector<Outcome>{kFailed});
    EXPECT_EQ(AdEvents(), std::vector<nlohmann::json>{Event("FailedShow", "Interstitial", unit)});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_EQ(a.interstitials.size(), a.interstitialIds.size());
}

TEST_P(AdNetworkAFailedShowTest, RewardedNotReadyReportsFailedShowAndHandsOn) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(GetParam().fill));
    AdNetworkA& a = Wake();
    Seconds(3.0);
    const std::string unit =
        GetParam().namesUnit
            ? a.rewardUnitIds.at(AdPlacement::SkinReward).at(static_cast<size_t>(GetParam().idIdx))
            : "";

    Ask(AdType::RewardedVideo, GetParam().idIdx, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes(1));

    EXPECT_EQ(Reported(), std::vector<Outcome>{kFailed});
    EXPECT_EQ(AdEvents(), std::vector<nlohmann::json>{Event("FailedShow", "RewardedVideo", unit)});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdNetworkAFailedShowTest,
                         ::testing::Values(FailedShowCase{{"NoFill"}, 0.0, 0, true},
                                           FailedShowCase{{"NoFillSecondUnit"}, 0.0, 1, true},
                                           FailedShowCase{{"IndexPastTheUnits"}, 1.0, 2, false},
                                           FailedShowCase{{"NegativeIndex"}, 1.0, -1, false}),
                         testsupport::CaseName());

// Rewarded videos.

TEST_F(AdNetworkATest, RewardedVideoWatchedToItsEndEarnsTheRewardOnce) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    EXPECT_FALSE(a.IsRewardedVideoReady(AdPlacement::SkinReward));
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::SkinReward); }));
    const std::string unit = a.rewardUnitIds.at(AdPlacement::SkinReward)[1];

    Ask(AdType::RewardedVideo, 1, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForFullScreen());
    EXPECT_EQ(Screen().FullScreen()->unitId, unit);
    EXPECT_TRUE(Logged("[ads]ShowRewardedVideo-done:NetworkA_1"));
    CloseFullScreen(true);
    Seconds(1.0);

    EXPECT_EQ(Reported(), std::vector<Outcome>{Served(true)});
    const std::vector<nlohmann::json> events = AdEvents();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0], Event("RewardReceived", "RewardedVideo", unit));
    nlohmann::json shown = events[1];
    EXPECT_TRUE(shown.contains("duration"));
    shown.erase("duration");
    EXPECT_EQ(shown, Event("Show", "RewardedVideo", unit));
    EXPECT_TRUE(Logged("[ads]User rewarded with: 1 reward"));
    EXPECT_TRUE(Logged("[ads]ads Close"));
    EXPECT_TRUE(RunUntil([&] { return a.rewards.at(AdPlacement::SkinReward)[1].IsLoaded(); }));
}

TEST_F(AdNetworkATest, RewardedVideoClosedEarlyCompletesWithoutReward) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::SkinReward); }));

    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForFullScreen());
    CloseFullScreen(false);
    Seconds(1.0);

    EXPECT_EQ(Reported(), std::vector<Outcome>{Served(false)});
    EXPECT_EQ(
        EventCount(Event("RewardReceived", "RewardedVideo", a.rewardUnitIds.at(AdPlacement::SkinReward)[0])),
        0U);
    EXPECT_FALSE(Logged("[ads]User rewarded with: 1 reward"));
}

TEST_F(AdNetworkATest, RewardedDurationComesFromTheRewardTimer) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    {
        const engine::Scene::BuildBatch batch(scene());
        scene().CreateObject("Analytics").AddComponent<KaloGame::AnalyticsWrapper>();
    }
    AdNetworkA& a = Wake();
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::SkinReward); }));

    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForFullScreen());
    CloseFullScreen(true);
    ASSERT_TRUE(WaitForOutcomes(1));

    const std::vector<nlohmann::json> events = AdEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_GE(events.back().value("duration", int64_t{0}), 1000);
}

TEST_F(AdNetworkATest, PlacementWithoutItsOwnUnitsLoadsTheFirstPlacementsUnits) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    a.RequestRewardAd(AdPlacement::CoinReward);
    ASSERT_EQ(a.rewards.at(AdPlacement::CoinReward).size(), 2U);
    EXPECT_EQ(a.rewards.at(AdPlacement::CoinReward)[0].UnitId(),
              a.rewardUnitIds.at(AdPlacement::SkinReward)[0]);
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::CoinReward); }));

    Ask(AdType::RewardedVideo, 0, AdPlacement::CoinReward);
    ASSERT_TRUE(WaitForFullScreen());
    CloseFullScreen(true);
    ASSERT_TRUE(WaitForOutcomes(1));

    EXPECT_EQ(Reported(), std::vector<Outcome>{Served(true)});
    EXPECT_EQ(AdEvents().front(), Event("RewardReceived", "RewardedVideo", ""));
}

// Banners.

TEST_F(AdNetworkATest, BannerLoadsAtTheClampedIndexAndSizesTheLayout) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();

    Ask(AdType::Banner, 5);
    ASSERT_TRUE(WaitForOutcomes(1));

    EXPECT_EQ(Reported(), std::vector<Outcome>{Served(false)});
    ASSERT_EQ(a.banners.size(), 2U);
    const std::vector<engine::BannerOnScreen> shown = Screen().Banners();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].unitId, a.unitid_banners[1]);
    EXPECT_EQ(shown[0].edge, engine::BannerEdge::Bottom);
    EXPECT_EQ(layout.resets, 1);
    EXPECT_EQ(layout.updates, 1);
    EXPECT_EQ(layout.backdrops, 0);
    EXPECT_EQ(AdEvents(), (std::vector<nlohmann::json>{Event("Loaded", "Banner", a.unitid_banners[1]),
                                                       Event("Show", "Banner", a.unitid_banners[1])}));
    const float h = a.banners[1].GetHeightInPixels();
    EXPECT_FLOAT_EQ(KaloGame::Ads::BannerHeight, h - 15.0f);
    EXPECT_TRUE(Logged("[ads]ShowBanner-done:NetworkA_1"));
    EXPECT_TRUE(Logged("[ads]1170"));
    EXPECT_TRUE(Logged("[ads]10"));
    EXPECT_TRUE(Logged("[ads]" + std::to_string(1170 - static_cast<int>(h) - 10)));
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    EXPECT_TRUE(Logged("Ad Height: 81, width: 540"));
}

TEST_F(AdNetworkATest, NegativeBannerIndexUsesTheFirstUnit) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, -3);
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_EQ(a.banners.size(), 1U);
    ASSERT_EQ(Screen().Banners().size(), 1U);
    EXPECT_EQ(Screen().Banners()[0].unitId, a.unitid_banners[0]);
    EXPECT_TRUE(Logged("[ads]ShowBanner-done:NetworkA_0"));
}

TEST_F(AdNetworkATest, SecondBannerRequestForTheSameIndexReusesTheView) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes(1));

    Ask(AdType::Banner, 0);
    EXPECT_TRUE(RunUntil([&] { return Screen().Banners().empty(); }));
    ASSERT_TRUE(WaitForOutcomes(2));

    EXPECT_EQ(a.banners.size(), 1U);
    EXPECT_EQ(Screen().Banners().size(), 1U);
    EXPECT_EQ(layout.resets, 2);
    EXPECT_EQ(EventCount(Event("Show", "Banner", a.unitid_banners[0])), 2U);
}

TEST_F(AdNetworkATest, HideBannerTakesEveryViewOffTheScreen) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes(1));
    a.HideBanner();
    EXPECT_TRUE(Screen().Banners().empty());
    EXPECT_EQ(a.banners.size(), 1U);
}

struct BannerSizeCase : testsupport::NamedCase {
    const char* device;
    float densityScale;
    float viewHeight;
};

class AdNetworkABannerSizeTest : public AdNetworkATest,
                                 public ::testing::WithParamInterface<BannerSizeCase> {};

TEST_P(AdNetworkABannerSizeTest, BannerHeightIsTheViewLessItsTrim) {
    const engine::DeviceProfile& known = *engine::FindDeviceProfile(GetParam().device);
    engine::DeviceProfile device = known;
    device.densityScale = GetParam().densityScale;
    engine->GetScreen() = engine::Screen(device);
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();

    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes(1));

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

TEST_F(AdNetworkATest, BannerThatFailsToLoadIsHiddenAndHandsOn) {
    ConfigureNetworks(NetworkA(0.0));
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes(1));

    EXPECT_EQ(Reported(), std::vector<Outcome>{kFailed});
    EXPECT_EQ(AdEvents(), std::vector<nlohmann::json>{Event("FailedShow", "Banner", a.unitid_banners[0])});
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: No fill."));
    EXPECT_TRUE(Screen().Banners().empty());
    EXPECT_EQ(layout.resets, 0);
}

TEST_F(AdNetworkATest, BannerClickReportsClicked) {
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes(1));
    ASSERT_TRUE(Screen().PressBanner(Screen().Banners().at(0).id));
    Frames(3);
    EXPECT_EQ(AdEvents().back(), Event("Clicked", "Banner", a.unitid_banners[0]));
}

TEST_F(AdNetworkATest, RemoteBannerSwitchShowsTheBackdrop) {
    const std::filesystem::path tuning = dataFolder.Path() / "tuning.json";
    std::ofstream(tuning) << R"({"banner": "1"})";
    engine::AnalyticsSettings settings;
    settings.defaultTuning = tuning;
    settings.remoteConfigDelaySeconds = 0.0;
    engine::AnalyticsService::Instance().Initialize(*engine, settings);
    ConfigureNetworks(NetworkA(1.0));
    Wake();
    Seconds(0.5);
    ASSERT_TRUE(KaloGame::AnalyticsWrapper::IsShowUIBanner());

    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_EQ(layout.backdrops, 1);
}

// Fault modes of the network.

TEST_F(AdNetworkATest, BannerFailureAnsweredTwiceHandsTheRequestOnOnce) {
    AdNetworkA units;
    units.InitSdkParams();
    ConfigureNetworks(NetworkA(
        1.0, R"(, "units": {")" + units.unitid_banners[0] + R"(": {"fill": 0, "fault": "AnswersTwice"}})"));
    AdNetworkA& a = Wake();

    RequestOver(AdType::Banner, {0, 1}, AdPlacement::Banner);
    ASSERT_TRUE(WaitForOutcomes(1));
    Seconds(1.0);

    EXPECT_EQ(Reported(), std::vector<Outcome>{Served(false)});
    EXPECT_EQ(EventCount(Event("FailedShow", "Banner", a.unitid_banners[0])), 1U);
    ASSERT_EQ(Screen().Banners().size(), 1U);
    EXPECT_EQ(Screen().Banners()[0].unitId, a.unitid_banners[1]);
}

TEST_F(AdNetworkATest, BannerLoadAnsweredTwiceIsShownOnce) {
    ConfigureNetworks(NetworkA(1.0, R"(, "fault": "AnswersTwice")"));
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    ASSERT_TRUE(WaitForOutcomes(1));
    Seconds(1.0);
    EXPECT_EQ(Reported(), std::vector<Outcome>{Served(false)});
    EXPECT_EQ(EventCount(Event("Loaded", "Banner", a.unitid_banners[0])), 1U);
    EXPECT_EQ(layout.resets, 1);
}

TEST_F(AdNetworkATest, FullScreenAdsThatAreNeverAnsweredHandTheRequestsOn) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0, R"(, "fault": "NeverAnswers")"));
    Wake();
    Seconds(3.0);
    Ask(AdType::Interstitial, 0);
    ASSERT_TRUE(WaitForOutcomes(1));
    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_EQ(Reported(), (std::vector<Outcome>{kFailed, kFailed}));
}

TEST_F(AdNetworkATest, StartUpThatNeverCompletesLeavesNothingReadyAndRequestsHandOn) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0, R"(, "startNeverCompletes": true)"));
    AdNetworkA& a = Wake();
    Seconds(3.0);
    EXPECT_FALSE(a.IsRewardedVideoReady(AdPlacement::SkinReward));
    EXPECT_FALSE(Logged("[ads]NetworkA initialization complete"));
    Ask(AdType::Interstitial, 1);
    ASSERT_TRUE(WaitForOutcomes(1));
    Ask(AdType::RewardedVideo, 1, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_EQ(Reported(), (std::vector<Outcome>{kFailed, kFailed}));
}

TEST_F(AdNetworkATest, AdsLoadedThatFailToShowHandTheRequestsOn) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0, R"(, "fault": "LoadedThenFailsToShow")"));
    AdNetworkA& a = Wake();
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::SkinReward); }));
    ASSERT_TRUE(WaitForInterstitials());

    Ask(AdType::Interstitial, 0);
    ASSERT_TRUE(WaitForOutcomes(1));
    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes(2));

    EXPECT_EQ(Reported(), (std::vector<Outcome>{kFailed, kFailed}));
    EXPECT_EQ(AdEvents(),
              (std::vector<nlohmann::json>{
                  Event("FailedShow", "Interstitial", a.interstitialIds[0]),
                  Event("FailedShow", "RewardedVideo", a.rewardUnitIds.at(AdPlacement::SkinReward)[0])}));
    EXPECT_FALSE(Logged("[ads]ShowInterstitial-done:NetworkA_0"));
}

TEST_F(AdNetworkATest, AnswersAfterTheManagerWentReachNothing) {
    ConfigureNetworks(NetworkA(1.0, R"(, "fault": "AnswersAfterDestroy")"));
    AdNetworkA& a = Wake();
    Ask(AdType::Banner, 0);
    Seconds(1.0);
    EXPECT_FALSE(a.interstitials.front().IsLoaded());
    EXPECT_TRUE(outcomes.empty());

    scene().Destroy(KaloGame::Ads::Instance->Object());
    Seconds(1.0);

    EXPECT_TRUE(AdEvents().empty());
    EXPECT_EQ(layout.resets, 0);
}

TEST_F(AdNetworkATest, RewardedRequestWhileAnInterstitialShowsFailsAndTheInterstitialCompletes) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::SkinReward); }));
    ASSERT_TRUE(WaitForInterstitials());

    Ask(AdType::Interstitial, 0);
    ASSERT_TRUE(WaitForFullScreen());
    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_EQ(Screen().FullScreen()->format, engine::AdFormat::Interstitial);
    CloseFullScreen(false);
    ASSERT_TRUE(WaitForOutcomes(2));

    EXPECT_EQ(Reported(), (std::vector<Outcome>{kFailed, Served(false)}));
}

TEST_F(AdNetworkATest, TwoRewardedRequestsAtOnceEachGetTheirOwnOutcome) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::SkinReward); }));
    ASSERT_TRUE(RunUntil([&] { return a.rewards.at(AdPlacement::SkinReward)[1].IsLoaded(); }));

    const auto first = Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    const auto second = Ask(AdType::RewardedVideo, 1, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForFullScreen());
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_TRUE(second->IsFinished());
    EXPECT_FALSE(first->IsFinished());
    CloseFullScreen(true);
    ASSERT_TRUE(WaitForOutcomes(2));
    Seconds(1.0);

    EXPECT_EQ(Reported(), (std::vector<Outcome>{kFailed, Served(true)}));
}

TEST_F(AdNetworkATest, VideoOnScreenWhenTheManagerGoesEndsQuietly) {
    UseDevice("android-phone");
    ConfigureNetworks(NetworkA(1.0));
    AdNetworkA& a = Wake();
    ASSERT_TRUE(RunUntil([&] { return a.IsRewardedVideoReady(AdPlacement::SkinReward); }));
    Ask(AdType::RewardedVideo, 0, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForFullScreen());

    scene().Destroy(KaloGame::Ads::Instance->Object());
    Seconds(3.0);
    EXPECT_EQ(Screen().FullScreen(), nullptr);

    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(AdEvents().empty());
}

}  // namespace
