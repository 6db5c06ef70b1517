/*
 * Checks the ad manager as a whole: how it makes adapters, turns an order text and the device's
 * country into waterfalls, registers a task for a request and lets it go after its callback. In an
 * order text the letter picks the network and the digit, less one, the entry's id index, so "a2"
 * is logged as NetworkA_1, while "u" is NetworkU_0. The manager is a single instance reached
 * through Ads::Instance, so a test wakes it first, and a country or remote order changed later
 * takes effect with the next request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/MediationTrace.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/LocalRemoteConfig.h"
#include "support/TempFolder.h"

namespace {

using adstest::Answer;
using KaloGame::AdPlacement;
using KaloGame::Ads;
using KaloGame::AdType;
using KaloGame::Advertiser;

using adstest::A;
using adstest::F;
using adstest::U;

// Built-in orders for a device in Germany, which no order document names: banner "a1,a2,f1,f2,u",
// interstitial "a2,a1,f1,f2,u", rewarded "f2,u,f1,a1,a2".
class AdsManagerTest : public adstest::AdsTest {
protected:
    // Set before a test wakes the manager, because the orders are already sorted at start-up.
    AdsManagerTest() { services::DeviceBridge::Instance().SetCountryOverride("DE"); }
};

TEST_F(AdsManagerTest, StartUpCreatesTheAdaptersInOrderStartsThemAndSkipsDisabledNetworks) {
    Wake({{A, Answer::Fail}, {F, Answer::Fail}, {U, Answer::Fail}}, {F});
    EXPECT_EQ(created, (std::vector<Advertiser>{A, F, U}))
        << "a disabled network's adapter is made and dropped";
    EXPECT_EQ(Adapter(A).initSdkParamsCalls, 1);
    EXPECT_EQ(Adapter(A).initRoutineSteps, 1);
    Frames(2);
    EXPECT_EQ(Adapter(A).initRoutineSteps, 2) << "the start-up routine runs on the manager";
    EXPECT_EQ(Adapter(U).initRoutineSteps, 2);
    EXPECT_TRUE(Logged("[ads]SortBanner: a1,a2,f1,f2,u"));
    EXPECT_TRUE(Logged("[ads]SortInterstitial: a2,a1,f1,f2,u"));
    EXPECT_TRUE(Logged("[ads]SortRewardedVideo: f2,u,f1,a1,a2"));

    // The order a2,a1,f1,f2,u loses both f entries, as no adapter of F was kept, and leaves three.
    Ads::Instance->ShowInterstitial(Record());
    EXPECT_TRUE(Logged("[ads]ShowInterstitial: NetworkA_1,NetworkA_0,NetworkU_0")) << "no entry of network F";
}

TEST_F(AdsManagerTest, EachShowOperationLogsItsWaterfallAndBannersLeaveNetworkFOut) {
    WakeEveryNetwork(Answer::Fail);
    Ads& ads = *Ads::Instance;
    ads.ShowBanner(Record());
    ads.ShowInterstitial(Record());
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    // A request leaves two lines: the bare operation name, then the waterfall it will walk. For
    // banners a1,a2,f1,f2,u shrinks to three entries, although F has an adapter.
    for (const char* line :
         {"ShowBanner", "[ads]ShowBanner: NetworkA_0,NetworkA_1,NetworkU_0", "ShowInterstitial",
          "[ads]ShowInterstitial: NetworkA_1,NetworkA_0,NetworkF_0,NetworkF_1,NetworkU_0",
          "ShowRewardedVideo",
          "[ads]ShowRewardedVideo<SkinReward>: NetworkF_1,NetworkU_0,NetworkF_0,NetworkA_0,NetworkA_1"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
}

TEST_F(AdsManagerTest, ARemoteOrderIsParsedAtTheNextRequestAndBannersStillLeaveNetworkFOut) {
    const testsupport::TempFolder server{"kalo-remote"};
    services::LocalRemoteConfigSettings settings;
    // x1 matches no adapter and drops out. The rest, a2,u,f1, gives
    // NetworkA_1,NetworkU_0,NetworkF_0 for interstitials, and the banner list loses the last of
    // these.
    settings.valuesFile = server.Write(
        "values.json", R"({"ad_inter": {"default": "a2,u,x1,f1"}, "ad_banner": {"default": "a2,u,x1,f1"}})");
    services::RemoteConfigService::Install(std::make_unique<services::LocalRemoteConfig>(settings));
    WakeEveryNetwork(Answer::Fail);
    Ads& ads = *Ads::Instance;
    ads.ShowInterstitial(Record());
    EXPECT_TRUE(Logged("[ads]ShowInterstitial: NetworkA_1,NetworkA_0,NetworkF_0,NetworkF_1,NetworkU_0"))
        << "the built-in order until the fetched one is active";
    // Gives the local configuration time to be fetched and activated; the assertion below stops
    // the test if it was not.
    Seconds(2.0);
    ASSERT_TRUE(KaloGame::AdsRemoteConfig::isRemoteConfigInitialized);
    ads.ShowInterstitial(Record());
    ads.ShowBanner(Record());
    EXPECT_TRUE(Logged("[ads]SortInterstitial: a2,u,x1,f1"));
    EXPECT_TRUE(Logged("[ads]ShowInterstitial: NetworkA_1,NetworkU_0,NetworkF_0"));
    EXPECT_TRUE(Logged("[ads]ShowBanner: NetworkA_1,NetworkU_0"));
}

TEST_F(AdsManagerTest, WithoutAdaptersEveryRequestFailsThroughItsCallbackAndIsUnregistered) {
    Wake({});
    Ads& ads = *Ads::Instance;
    ads.ShowBanner(Record());
    ads.ShowInterstitial(Record());
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    // The tasks are registered at once, while their failures wait for later frames.
    EXPECT_EQ(ads.RunningTasks().size(), 3u);
    // The empty list still leaves the space after the colon, and Logged compares whole lines.
    EXPECT_TRUE(Logged("[ads]ShowInterstitial: "));
    Frames(4);
    ASSERT_EQ(outcomes.size(), 3u);
    for (const adstest::Outcome& outcome : outcomes) {
        EXPECT_FALSE(outcome.isReqSucc);
        EXPECT_EQ(outcome.ad, A);
    }
    EXPECT_TRUE(ads.RunningTasks().empty());
}

TEST_F(AdsManagerTest, AServedRequestReachesItsCallbackAndLeavesTheRunningTasks) {
    Wake({{A, Answer::Fail}, {U, Answer::RewardThenClose}});
    Ads& ads = *Ads::Instance;
    // Without an adapter for F the order f2,u,f1,a1,a2 begins at NetworkU_0, so U serves at the
    // first step and A is not reached.
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    Frames(8);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].isReqSucc);
    EXPECT_TRUE(outcomes[0].isRewarded);
    EXPECT_EQ(outcomes[0].ad, U);
    EXPECT_TRUE(ads.RunningTasks().empty());
}

TEST_F(AdsManagerTest, ACallbackThatThrowsIsLoggedAsAWarningAndTheTaskStillEnds) {
    // An empty std::function throws std::bad_function_call when called, so a missing callback
    // takes the same path as one that throws. The expected text is the standard library's own
    // message.
    const struct {
        const char* name;
        KaloGame::AdCallback callback;
        const char* warning;
    } cases[] = {
        {"throws", [](bool, bool, Advertiser) { throw std::runtime_error("requester broke"); },
         "[ads]requester broke"},
        {"missing", nullptr, "[ads]bad_function_call"},
    };
    Wake({});
    Ads& ads = *Ads::Instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        ads.ShowInterstitial(c.callback);
        Frames(4);
        EXPECT_TRUE(Logged(c.warning));
        EXPECT_TRUE(ads.RunningTasks().empty());
    }
}

TEST_F(AdsManagerTest, ARequestNoAdapterAnswersStaysRegistered) {
    // A held request neither succeeds nor fails, so nothing completes the task and no time limit
    // ends it within these ten frames.
    WakeEveryNetwork(Answer::Hold);
    Ads::Instance->ShowBanner(Record());
    Frames(10);
    EXPECT_EQ(Ads::Instance->RunningTasks().size(), 1u);
    EXPECT_TRUE(outcomes.empty());
}

// A running banner or interstitial task walks the manager's own list, which a re-sort rebuilds in place.
struct ReSort {
    const char* name;
    std::function<void(Ads&, KaloGame::AdCallback)> show;
    const char* countryAfter;
    // The entry the first task reaches next in the rebuilt list; the old list had another one there.
    Advertiser next;
    int nextIdIdx;
};

TEST_F(AdsManagerTest, ABannerOrInterstitialReSortChangesWhatARunningTaskTriesNext) {
    const ReSort cases[] = {
        // "a1,a2,f1,f2,u" becomes "a2,a1,f1,f2,u": the second entry turns from NetworkA_1 to NetworkA_0.
        {"banner", [](Ads& ads, KaloGame::AdCallback cb) { ads.ShowBanner(std::move(cb)); }, "US", A, 0},
        // "a2,a1,f1,f2,u" becomes "f2,f1,u,a1,a2": the second entry turns from NetworkA_0 to NetworkF_0.
        {"interstitial", [](Ads& ads, KaloGame::AdCallback cb) { ads.ShowInterstitial(std::move(cb)); }, "TR",
         F, 0},
    };
    for (const ReSort& c : cases) {
        SCOPED_TRACE(c.name);
        services::DeviceBridge::Instance().SetCountryOverride("DE");
        WakeEveryNetwork(Answer::Hold);
        Ads& ads = *Ads::Instance;
        c.show(ads, Record());
        Frames(2);
        ASSERT_EQ(ads.RunningTasks().size(), 1u);
        // Kept as a shared pointer of its own, because the second request adds to the running
        // tasks.
        const std::shared_ptr<KaloGame::AdTask> first = ads.RunningTasks()[0];

        services::DeviceBridge::Instance().SetCountryOverride(c.countryAfter);
        // The second request triggers the re-sort. Its own task asks the new first entry, which is
        // on the same adapter (a2 for the banner, f2 for the interstitial), so the calls are
        // counted only after it.
        c.show(ads, Record());
        Frames(2);
        const size_t asked = Adapter(c.next).calls.size();
        // Moves the first task from index 0 to index 1, which it now reads from the rebuilt list.
        first->ReqNextAd();
        Frames(2);
        ASSERT_EQ(Adapter(c.next).calls.size(), asked + 1);
        EXPECT_EQ(Adapter(c.next).calls.back().idIdx, c.nextIdIdx);
        EXPECT_EQ(Adapter(c.next).kept, first);
        // A manager that is still there would make the next case's one destroy itself.
        scene().Destroy(ads.Object());
        Frames(1);
    }
}

TEST_F(AdsManagerTest, ARewardedReSortLeavesARunningTaskOnItsOldList) {
    WakeEveryNetwork(Answer::Hold);
    Ads& ads = *Ads::Instance;
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    Frames(2);
    const std::shared_ptr<KaloGame::AdTask> first = Adapter(F).kept;
    ASSERT_NE(first, nullptr);

    // "f2,u,f1,a1,a2" becomes "u,f2,a1,a2,f1": the new list's second entry would be NetworkF_1.
    services::DeviceBridge::Instance().SetCountryOverride("CN");
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    Frames(2);
    EXPECT_TRUE(
        Logged("[ads]ShowRewardedVideo<SkinReward>: NetworkU_0,NetworkF_1,NetworkA_0,NetworkA_1,NetworkF_0"));
    ASSERT_EQ(Adapter(U).calls.size(), 1u) << "the new request starts on the new list";
    // The first task goes on to index 1: u on its old list, f2 on the new one. U's second call and
    // F's unchanged count show which list it reads.
    first->ReqNextAd();
    Frames(2);
    EXPECT_EQ(Adapter(F).calls.size(), 1u);
    ASSERT_EQ(Adapter(U).calls.size(), 2u) << "the old list's second entry";
    EXPECT_EQ(Adapter(U).kept, first);
}

TEST_F(AdsManagerTest, APlacementWithoutAWaterfallBorrowsTheFirstOneButKeepsItsPlacement) {
    WakeEveryNetwork(Answer::Hold);
    Ads& ads = *Ads::Instance;
    // CoinReward has no list of its own and walks SkinReward's; the adapter is still told
    // CoinReward.
    ads.ShowRewardedVideo(Record(), AdPlacement::CoinReward);
    EXPECT_TRUE(
        Logged("[ads]ShowRewardedVideo<CoinReward>: NetworkF_1,NetworkU_0,NetworkF_0,NetworkA_0,NetworkA_1"));
    Frames(2);
    ASSERT_EQ(Adapter(F).calls.size(), 1u);
    EXPECT_EQ(Adapter(F).calls[0].type, AdType::RewardedVideo);
    EXPECT_EQ(Adapter(F).calls[0].placement, AdPlacement::CoinReward);
}

TEST_F(AdsManagerTest, ARewardedVideoIsReadyWhenAnyEntryOfItsPlacementsWaterfallSaysSo) {
    WakeEveryNetwork(Answer::Hold);
    const Ads& ads = *Ads::Instance;
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::SkinReward));
    // A stands fourth and fifth in the order, so one ready entry is enough even behind others that
    // are not.
    Adapter(A).rewardedReady = true;
    EXPECT_TRUE(ads.IsRewardedVideoReady(AdPlacement::SkinReward));
    // Asking for readiness does not borrow the first list as showing does, so this stays false
    // while a CoinReward request would still be walked.
    EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::CoinReward)) << "no waterfall of its own";
}

TEST_F(AdsManagerTest, EveryRequestBeginsATracedWalkOfItsSlotCountryAndOrderAndEndsIt) {
    WakeEveryNetwork(Answer::Fail);
    Ads& ads = *Ads::Instance;
    ads.ShowInterstitial(Record());
    ads.ShowRewardedVideo(Record(), AdPlacement::SkinReward);
    // Five failing entries take a frame each, the end another and the callback one more, so 30
    // frames cover both walks.
    Frames(30);
    ASSERT_EQ(outcomes.size(), 2u);

    std::vector<nlohmann::json> walks, ends;
    // Whatever is not a walk counts as an end, so a record of another kind would show up in the
    // checks of ends.
    for (const nlohmann::json& record : KaloGame::MediationTrace::Instance().Records()) {
        (record["record"] == "walk" ? walks : ends).push_back(record);
    }
    ASSERT_EQ(walks.size(), 2u);
    const struct {
        int walk;
        const char *adType, *placement, *order;
    } expected[] = {
        {1, "Interstitial", "Interstitial", "NetworkA_1,NetworkA_0,NetworkF_0,NetworkF_1,NetworkU_0"},
        {2, "RewardedVideo", "SkinReward", "NetworkF_1,NetworkU_0,NetworkF_0,NetworkA_0,NetworkA_1"}};
    for (size_t i = 0; i < walks.size(); ++i) {
        SCOPED_TRACE(expected[i].adType);
        EXPECT_EQ(walks[i]["walk"], expected[i].walk);
        EXPECT_EQ(walks[i]["adType"], expected[i].adType);
        EXPECT_EQ(walks[i]["placement"], expected[i].placement);
        EXPECT_EQ(walks[i]["country"], "DE");
        EXPECT_EQ(walks[i]["order"], expected[i].order);
        EXPECT_EQ(walks[i]["personalised"], true) << "no consent rules in this engine";
    }
    // The test adapters tell the trace nothing of their answers; each walk still ends, unserved.
    ASSERT_EQ(ends.size(), 2u);
    for (const nlohmann::json& end : ends) {
        EXPECT_EQ(end["record"], "end");
        EXPECT_EQ(end["served"], false);
    }
    EXPECT_TRUE(
        Logged("[ads]mediation: walk 1 Interstitial Interstitial DE order "
               "NetworkA_1,NetworkA_0,NetworkF_0,NetworkF_1,NetworkU_0 personalised"));
    EXPECT_TRUE(Logged("[ads]mediation: walk 2 not served"));
}

TEST_F(AdsManagerTest, HidingTheBannerAsksEveryBannerEntryInTurn) {
    WakeEveryNetwork(Answer::Hold);
    // Hiding goes entry by entry through a1,a2,u rather than once per adapter.
    Ads::Instance->HideBanner();
    EXPECT_EQ(Adapter(A).hideBannerCalls, 2) << "listed twice";
    EXPECT_EQ(Adapter(U).hideBannerCalls, 1);
    EXPECT_EQ(Adapter(F).hideBannerCalls, 0);
}

TEST_F(AdsManagerTest, ASecondManagerGoesAtOnceAndTheFirstEndsEveryAdapterInListOrderWhenItGoes) {
    Ads& ads = WakeEveryNetwork(Answer::Hold);
    {
        // The scope ends the batch, so the second manager wakes before the frame below.
        const engine::Scene::BuildBatch batch(scene());
        scene().CreateObject("Ads2").AddComponent<Ads>();
    }
    Frames(1);
    EXPECT_EQ(Ads::Instance.Get(), &ads) << "a second manager destroys itself";
    // The second manager was given no adapters, and its end must leave the first one's alone.
    EXPECT_TRUE(destroyed.empty());
    scene().Destroy(ads.Object());
    Frames(1);
    EXPECT_EQ(destroyed, (std::vector<Advertiser>{A, F, U}));
    EXPECT_FALSE(Ads::Instance);
}

// The banner's figures belong to the engine: each test's starts with the built-in ones.
using AdsBannerAreaTest = testsupport::EngineTest;

TEST_F(AdsBannerAreaTest, TheBannerAreaIsTheBannerAndItsTwoMargins) {
    EXPECT_EQ(Ads::BannerHeight, 50.0f);
    EXPECT_EQ(Ads::BannerTopMargin, 10.0f);
    EXPECT_EQ(Ads::BannerBottomMargin, 10.0f);
    // 50 + 10 + 10; whole numbers this small are exact in a float, so the plain comparison holds.
    EXPECT_EQ(Ads::BannerAreaHeight(), 70.0f);
}

}  // namespace
