// What network U's adapter does on its own; what every adapter does is in AdapterContractTest.cpp.
#include "ads/networks/AdNetworkU.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/networks/AdapterFixture.h"
#include "platform/services/adnetworks/NetworkUPlacements.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"
#include "platform/services/adnetworks/UnitIdForm.h"
#include "support/CaseName.h"

namespace {

using KaloGame::AdNetworkU;
using KaloGame::AdPlacement;
using KaloGame::AdType;
using KaloGame::Advertiser;
using services::NetworkUShowResult;

const std::string kBanner = "kalo_banner";
const std::string kVideo = "kalo_break";
const std::string kReward = "kalo_skin_reward";
const std::string kLabel = "netu";

// Starts with a comma because it is passed as `extra` and continues a JSON object that already has
// members.
const std::string kUnsupported = R"(, "supported": false)";

// A placement as network U's SDK keeps it; null before its first load.
const services::SimulatedFullScreenAd* Placement(const std::string& id) {
    // The map owns the object, so the returned pointer is good only while the entry stays in it.
    // The tests reach the banner through the separate `banner` member.
    const auto& placements = services::NetworkUPlacements::Get().placements;
    const auto found = placements.find(id);
    return found == placements.end() ? nullptr : found->second.get();
}

// Start configures the network and wakes the adapter; VideosReady and BannerReady then bring the
// SDK's placements to a known state before a test asks for a show. The SDK's state is reached
// through static calls, so it can be read without the adapter, even after the adapter is gone.
class AdNetworkUTest : public adaptertest::AdapterTest {
protected:
    // Loads answered within a tenth of a second with `fill`, and `extra` of network U's settings.
    void Start(double fill, const std::string& extra = "") {
        // `extra` has to begin with a comma, as in `, "startNeverCompletes": true`, since it is
        // added to the settings built from `fill`.
        ConfigureNetwork("U", fill, extra);
        WakeWith(adapter);
    }

    // Start-up's random wait and the loads after it.
    bool VideosReady() {
        // The banner is left out because start-up does not load it; waiting for it here would
        // never succeed.
        return RunUntil(
            [] { return services::NetworkUAds::IsReady(kVideo) && services::NetworkUAds::IsReady(kReward); });
    }

    bool BannerReady() {
        // HideBanner is what loads the banner, so this helper does more than wait: it also takes
        // down a banner that is on screen. Call it before the show, not after.
        adapter->HideBanner();
        return RunUntil([] { return services::NetworkUAds::IsReady(kBanner); });
    }

    std::shared_ptr<KaloGame::AdTask> Ask(AdType type, AdPlacement placement, int idIdx = 0) {
        return Request(*adapter, type, idIdx, placement);
    }

    // The one outcome of the request; a few more seconds bring no second one.
    void ExpectOnlyOutcome(bool isReqSucc, bool isRewarded) {
        // A fatal assertion in a helper leaves the helper but not the test that called it, so the
        // caller's remaining checks still run after a failure here.
        ASSERT_TRUE(WaitForOutcomes());
        Seconds(3.0);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].isReqSucc, isReqSucc);
        EXPECT_EQ(outcomes[0].isRewarded, isRewarded);
        // A failed outcome carries NetworkA in `ad`, so that field names the serving network only
        // when `isReqSucc` is true.
        EXPECT_EQ(outcomes[0].ad, isReqSucc ? Advertiser::NetworkU : Advertiser::NetworkA);
    }

    bool LoggedAds(const std::string& message) const { return Logged("[ads]" + message); }

    AdNetworkU* adapter = nullptr;
};

// Configuration

TEST_F(AdNetworkUTest, ConstructionHoldsADefaultGameIdAndThePlacements) {
    // Looks at the object before InitSdkParams: the placements for banner and video are there from
    // the start, while the rewarded ones are added by that call.
    const AdNetworkU made;
    EXPECT_EQ(made.gameId.size(), 7u);
    EXPECT_EQ(made.placementId_banner, kBanner);
    EXPECT_EQ(made.placementId_video, kVideo);
    EXPECT_TRUE(made.rewardIds.empty());
    EXPECT_EQ(made.Advertiser(), Advertiser::NetworkU);
    EXPECT_EQ(made.Name(), kLabel);
}

struct PlatformCase : testsupport::NamedCase {
    const char* device;
    const char* gameId;
};

class AdNetworkUPlatformTest : public AdNetworkUTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(AdNetworkUPlatformTest, InitSdkParamsPicksTheGameIdOfThePlatformAndTheSamePlacements) {
    OnDevice(GetParam().device);
    AdNetworkU made;
    // Copied before InitSdkParams overwrites it. Comparing against it afterwards shows that the
    // platform's id was really set and the default did not just stay in place.
    const std::string defaultGameId = made.gameId;
    made.InitSdkParams();
    EXPECT_EQ(made.gameId, GetParam().gameId);
    EXPECT_NE(made.gameId, defaultGameId);
    EXPECT_EQ(made.placementId_banner, kBanner);
    EXPECT_EQ(made.placementId_video, kVideo);
    // The whole map is compared, so a second rewarded placement added to the adapter fails this
    // test as well.
    const std::map<AdPlacement, std::string> rewards{{AdPlacement::SkinReward, kReward}};
    EXPECT_EQ(made.rewardIds, rewards);
    for (const std::string& id : {kBanner, kVideo, kReward}) {
        EXPECT_TRUE(services::IsUnitIdOfForm(services::AdNetwork::U, id)) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdNetworkUPlatformTest,
                         ::testing::Values(PlatformCase{{"Desktop"}, "desktop", "4127304"},
                                           PlatformCase{{"Android"}, "android-phone", "4127305"},
                                           PlatformCase{{"Ios"}, "iphone-x", "4127304"}),
                         testsupport::CaseName());

// Start-up

TEST_F(AdNetworkUTest, InitLogsTheSdksStateAndLoadsNoBanner) {
    Start(1.0);
    EXPECT_TRUE(LoggedAds("NetworkU IsSupported: True"));
    // This is the desktop and iOS game id, so the test relies on the fixture's default device not
    // being Android, which would log 4127305.
    EXPECT_TRUE(LoggedAds("NetworkU gameId: 4127304"));
    EXPECT_EQ(services::NetworkUPlacements::Get().banner, nullptr) << "the banner is loaded by HideBanner";
    ASSERT_TRUE(VideosReady());
    EXPECT_TRUE(LoggedAds("NetworkU IsInitialized: True"));
    // Checked again because the first check ran before the loads had time to happen. Now both
    // videos are ready and the banner is still untouched.
    EXPECT_EQ(services::NetworkUPlacements::Get().banner, nullptr);
    EXPECT_TRUE(AdEvents().empty()) << "no event for loads";
}

TEST_F(AdNetworkUTest, OnAnUnsupportedDeviceTheSdkIsNotStartedAndAShowIsHandedOn) {
    Start(1.0, kUnsupported);
    Seconds(4.0);
    EXPECT_TRUE(LoggedAds("NetworkU IsSupported: False"));
    EXPECT_FALSE(LoggedAds("NetworkU gameId: 4127304"));
    // A null placement means that no load was ever asked for, which is stronger than a load that
    // did not fill.
    EXPECT_EQ(Placement(kVideo), nullptr);
    EXPECT_EQ(Placement(kReward), nullptr);
    EXPECT_FALSE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward));

    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ExpectOnlyOutcome(false, false);
    // The request still ends, and with FailedShow as its single event: no Show is reported when
    // the placement was not ready.
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("FailedShow", "Interstitial", kLabel, kVideo)});
}

TEST_F(AdNetworkUTest, AStartUpThatNeverCompletesIsLoggedAsNotInitialised) {
    Start(1.0, R"(, "startNeverCompletes": true)");
    // The line appears although the start never completes, so it is written after a wait and not
    // in answer to the SDK's completion.
    Seconds(4.0);
    EXPECT_TRUE(LoggedAds("NetworkU IsInitialized: False"));
}

// Placements

TEST_F(AdNetworkUTest, GetPlacementIdNamesThePlacementOfEachKind) {
    Start(1.0);
    struct Case {
        AdPlacement placement;
        int idx;
        std::optional<std::string> id;
    };
    // The index makes no difference, as the rows with 4 and 9 show, because each kind has one
    // placement. A rewarded placement without its own id gives nullopt in this two-argument form.
    for (const Case& c :
         {Case{AdPlacement::Interstitial, 0, kVideo}, Case{AdPlacement::Interstitial, 4, kVideo},
          Case{AdPlacement::Banner, 0, kBanner}, Case{AdPlacement::SkinReward, 0, kReward},
          Case{AdPlacement::SkinReward, 9, kReward}, Case{AdPlacement::SkipReward, 0, std::nullopt},
          Case{AdPlacement::CoinReward, 1, std::nullopt}}) {
        EXPECT_EQ(adapter->GetPlacementId(c.placement, c.idx), c.id) << KaloGame::ValueName(c.placement);
    }
    EXPECT_EQ(adapter->GetPlacementId(AdPlacement::SkinReward), kReward);
    // The one-argument form falls back where the other gives nullopt: SkipReward has no entry and
    // gets kalo_skin_reward. Code that must tell the two cases apart needs the two-argument form.
    EXPECT_EQ(adapter->GetPlacementId(AdPlacement::SkipReward), kReward) << "the first rewarded placement";
    EXPECT_TRUE(adapter->IsRewardPlacementId(kReward));
    EXPECT_FALSE(adapter->IsRewardPlacementId(kVideo));
    EXPECT_FALSE(adapter->IsRewardPlacementId(kBanner));
}

TEST_F(AdNetworkUTest, RewardedReadinessIsTheSdksForThePlacementOrTheFirstRewardedOne) {
    Start(1.0);
    // False here because nothing has loaded yet, not because SkipReward lacks an id. Once the
    // first rewarded placement is ready, the same call gives true.
    EXPECT_FALSE(adapter->IsRewardedVideoReady(AdPlacement::SkipReward));
    ASSERT_TRUE(VideosReady());
    EXPECT_TRUE(adapter->IsRewardedVideoReady(AdPlacement::SkipReward));
}

// Log lines of the shows

TEST_F(AdNetworkUTest, AShowLogsTheReadinessCallAndTheShow) {
    Start(1.0);
    ASSERT_TRUE(VideosReady());
    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ASSERT_TRUE(WaitForFullScreen());
    EXPECT_TRUE(LoggedAds("[ShowInterstitial] NetworkUAds::IsReady(kalo_break): True"));
    EXPECT_TRUE(LoggedAds("videoId show ----------------------- "));
}

TEST_F(AdNetworkUTest, AShowOfAnUnreadyPlacementLogsTheReadinessCall) {
    Start(0.0);
    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ASSERT_TRUE(WaitForOutcomes());
    Ask(AdType::RewardedVideo, AdPlacement::SkinReward);
    // Waits for two outcomes in total, the failed interstitial's included. With the default of one
    // it would return at once, before the video's request had ended.
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_TRUE(LoggedAds("[ShowInterstitial] NetworkUAds::IsReady(kalo_break): False"));
    EXPECT_TRUE(LoggedAds("[ShowRewardedVideo] NetworkUAds::IsReady(kalo_skin_reward): False"));
    EXPECT_FALSE(LoggedAds("ShowInterstitial-done:NetworkU_0"));
}

// Rewarded videos

struct RewardCase : testsupport::NamedCase {
    // Passed on to CloseFullScreen: true lets the video run to its end, false closes it early. The
    // adapter logs a different line for each.
    bool watchToEnd;
    std::string line;
};

class AdNetworkURewardTest : public AdNetworkUTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdNetworkURewardTest, TheFinishOfARewardedVideoLogsWhetherItRewards) {
    Start(1.0);
    ASSERT_TRUE(VideosReady());
    Ask(AdType::RewardedVideo, AdPlacement::SkinReward);
    ASSERT_TRUE(WaitForFullScreen());
    CloseFullScreen(GetParam().watchToEnd);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_TRUE(LoggedAds(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AdNetworkURewardTest,
    ::testing::Values(RewardCase{{"WatchedToItsEnd"}, true, "Video completed - Offer a reward to the player"},
                      RewardCase{{"ClosedEarly"}, false, "Video was skipped - Do NOT reward the player"}),
    testsupport::CaseName());

// Banners

TEST_F(AdNetworkUTest, NoBannerIsLoadedBeforeTheFirstHideSoAShowIsHandedOn) {
    Start(1.0);
    // Start-up is given time to finish, so the refusal below comes from the missing banner load
    // and not from an SDK that is still starting.
    Seconds(4.0);
    Ask(AdType::Banner, AdPlacement::Banner);
    ExpectOnlyOutcome(false, false);
    EXPECT_EQ(services::NetworkUPlacements::Get().banner, nullptr);
    EXPECT_TRUE(layout.fixedHeightResets.empty());
}

TEST_F(AdNetworkUTest, ABannerShowsAtTheBottomCentreSizesTheStripAndIsServedOnItsFinish) {
    Start(1.0);
    ASSERT_TRUE(BannerReady());
    // Index 2 shows up in the log line alone. The banner that appears is still kalo_banner, the
    // only one there is.
    Ask(AdType::Banner, AdPlacement::Banner, 2);
    Frames(2);
    // The order matters here: the strip is sized and the done line logged at the show, while the
    // task stays open until the SDK reports the banner's finish.
    EXPECT_TRUE(outcomes.empty()) << "the show alone does not complete the task";
    EXPECT_EQ(layout.fixedHeightResets, std::vector<int>{35});
    EXPECT_TRUE(LoggedAds("ShowBanner-done:NetworkU_2"));
    ExpectOnlyOutcome(true, false);

    const std::vector<services::BannerOnScreen> banners = Screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].unitId, kBanner);
    EXPECT_EQ(banners[0].edge, services::BannerEdge::Bottom);
    const float density = engine->GetScreen().DensityScale();
    EXPECT_FLOAT_EQ(banners[0].size.x, 320.0f * density);
    EXPECT_FLOAT_EQ(banners[0].size.y, 50.0f * density);
    // Centred means that the left edge plus half the width equals half the screen. On a screen
    // 1080 wide with density 3, the banner is 960 wide, starts at 60, and 60 + 480 gives 540.
    EXPECT_FLOAT_EQ(banners[0].origin.x + banners[0].size.x / 2.0f,
                    static_cast<float>(engine->GetScreen().Width()) / 2.0f);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("Show", "Banner", kLabel, kBanner)});
}

TEST_F(AdNetworkUTest, HideBannerReleasesTheBannerAndLoadsItAgain) {
    Start(1.0);
    ASSERT_TRUE(BannerReady());
    Ask(AdType::Banner, AdPlacement::Banner);
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_EQ(Screen().Banners().size(), 1u);

    adapter->HideBanner();
    // Must be read before any frame runs. The same call also asks for the next load, and once that
    // is answered the placement is ready again.
    EXPECT_FALSE(services::NetworkUAds::IsReady(kBanner)) << "released";
    EXPECT_TRUE(RunUntil([] { return services::NetworkUAds::IsReady(kBanner); }));
    EXPECT_TRUE(Screen().Banners().empty()) << "loaded, not shown";
}

// The finish notification

struct FinishCase : testsupport::NamedCase {
    std::string placementId;
    NetworkUShowResult result;
    bool reloads;
};

class AdNetworkUFinishTest : public AdNetworkUTest, public ::testing::WithParamInterface<FinishCase> {};

// The notification is called by hand without a show, so the adapter holds no task and any outcome
// would be an error. A finish of the interstitial or rewarded placement starts a new load whatever
// the result, even Failed.
TEST_P(AdNetworkUFinishTest, AFinishReloadsItsVideoPlacementButNeverTheBanner) {
    const FinishCase& c = GetParam();
    Start(1.0);
    ASSERT_TRUE(VideosReady());
    // Loads the banner first, so that it exists and is ready; a reload caused by the finish would
    // then show as a banner that is no longer ready.
    ASSERT_TRUE(BannerReady());
    adapter->OnAdsDidFinish(c.placementId, c.result);
    // Read directly after the call, while a new load is still pending. For VideoSkipped this
    // expects kalo_break to be loading and kalo_skin_reward not to be, so a finish may reload its
    // own placement only.
    EXPECT_EQ(Placement(kVideo)->IsLoading(), c.reloads && c.placementId == kVideo);
    EXPECT_EQ(Placement(kReward)->IsLoading(), c.reloads && c.placementId == kReward);
    EXPECT_TRUE(services::NetworkUPlacements::Get().banner->IsReady()) << "the banner is not reloaded";
    Seconds(1.0);
    EXPECT_TRUE(outcomes.empty()) << "no task was kept";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, AdNetworkUFinishTest,
    ::testing::Values(FinishCase{{"BannerFinished"}, kBanner, NetworkUShowResult::Finished, false},
                      FinishCase{{"BannerFailed"}, kBanner, NetworkUShowResult::Failed, false},
                      FinishCase{{"VideoFinished"}, kVideo, NetworkUShowResult::Finished, true},
                      FinishCase{{"VideoSkipped"}, kVideo, NetworkUShowResult::Skipped, true},
                      FinishCase{{"VideoFailed"}, kVideo, NetworkUShowResult::Failed, true},
                      FinishCase{{"RewardFinished"}, kReward, NetworkUShowResult::Finished, true},
                      FinishCase{{"RewardSkipped"}, kReward, NetworkUShowResult::Skipped, true},
                      FinishCase{{"RewardFailed"}, kReward, NetworkUShowResult::Failed, true},
                      FinishCase{{"Unknown"}, "kalo_other", NetworkUShowResult::Finished, false}),
    testsupport::CaseName());

TEST_F(AdNetworkUTest, AFinishOfAnUnknownPlacementLeavesTheShowingInterstitialOpen) {
    Start(1.0);
    ASSERT_TRUE(VideosReady());
    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ASSERT_TRUE(WaitForFullScreen());
    // Both a success and a failure are sent for the foreign id, since either could wrongly
    // complete the waiting task.
    adapter->OnAdsDidFinish("kalo_other", NetworkUShowResult::Finished);
    adapter->OnAdsDidFinish("kalo_other", NetworkUShowResult::Failed);
    Seconds(1.0);
    EXPECT_TRUE(outcomes.empty());
    // The one event is the interstitial's own Show; the foreign finishes added none.
    EXPECT_EQ(AdEvents().size(), 1u);
    CloseFullScreen();
    ExpectOnlyOutcome(true, false);
}

// Faults of the network

struct ShowCase : testsupport::NamedCase {
    AdType type;
    AdPlacement placement;
    std::string adType;
    // The placement the events name.
    std::string eventPlacement;
};

// These constants copy the placement ids above, and variables in one source file are initialised
// in the order of their definition. Moved above kBanner, this one would copy a string that is not
// constructed yet.
const ShowCase kBannerShow{{"Banner"}, AdType::Banner, AdPlacement::Banner, "Banner", kBanner};
const ShowCase kInterstitialShow{
    {"Interstitial"}, AdType::Interstitial, AdPlacement::Interstitial, "Interstitial", kVideo};
const ShowCase kSkinRewardShow{
    {"SkinReward"}, AdType::RewardedVideo, AdPlacement::SkinReward, "RewardedVideo", kReward};
// A placement without its own shows the first rewarded one, while its events name no id.
const ShowCase kSkipRewardShow{
    {"SkipReward"}, AdType::RewardedVideo, AdPlacement::SkipReward, "RewardedVideo", ""};

struct StarvedCase : testsupport::NamedCase {
    std::string settings;
    ShowCase show;
};

class AdNetworkUStarvedTest : public AdNetworkUTest, public ::testing::WithParamInterface<StarvedCase> {};

// The banner, which the other networks load at the show, and a device the SDK does not serve: whatever
// keeps the placements from ever becoming ready, every request moves on at once.
TEST_P(AdNetworkUStarvedTest, ARequestIsHandedOnWhenNothingEverBecomesReady) {
    const ShowCase& c = GetParam().show;
    Start(1.0, GetParam().settings);
    Seconds(4.0);
    // A load held back until its banner goes is answered to the banner released here.
    adapter->HideBanner();
    Seconds(1.0);
    // The first call asked for a banner, and this one releases it and asks for another. With
    // AnswersAfterDestroy, the held-back answer then belongs to the released banner, so the
    // current one never becomes ready.
    adapter->HideBanner();
    Seconds(1.0);
    Ask(c.type, c.placement);
    ExpectOnlyOutcome(false, false);
    // For SkipReward the event carries an empty placement, although the adapter would have played
    // kalo_skin_reward.
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("FailedShow", c.adType, kLabel, c.eventPlacement)});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_TRUE(Screen().Banners().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdNetworkUStarvedTest,
    ::testing::Values(
        StarvedCase{{"NeverAnswers_Banner"}, R"(, "fault": "NeverAnswers")", kBannerShow},
        StarvedCase{{"AnswersAfterDestroy_Banner"}, R"(, "fault": "AnswersAfterDestroy")", kBannerShow},
        StarvedCase{{"StartNeverCompletes_Banner"}, R"(, "startNeverCompletes": true)", kBannerShow},
        StarvedCase{{"Unsupported_Banner"}, kUnsupported, kBannerShow},
        StarvedCase{{"Unsupported_Interstitial"}, kUnsupported, kInterstitialShow},
        StarvedCase{{"Unsupported_SkinReward"}, kUnsupported, kSkinRewardShow},
        StarvedCase{{"Unsupported_SkipReward"}, kUnsupported, kSkipRewardShow}),
    testsupport::CaseName());

class AdNetworkUFailsToShowTest : public AdNetworkUTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdNetworkUFailsToShowTest, AReadyPlacementThatFailsToShowHandsTheTaskOn) {
    const ShowCase& c = GetParam();
    Start(1.0, R"(, "fault": "LoadedThenFailsToShow")");
    ASSERT_TRUE(VideosReady());
    // Only the banner's row loads one, because start-up has already loaded the videos but never
    // the banner.
    if (c.type == AdType::Banner) {
        ASSERT_TRUE(BannerReady());
    }
    Ask(c.type, c.placement);
    ExpectOnlyOutcome(false, false);
    // The placement was ready, so Show is reported before the SDK fails, and no FailedShow
    // follows. An unready placement gives the opposite: FailedShow without Show.
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("Show", c.adType, kLabel, c.eventPlacement)});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_TRUE(Screen().Banners().empty());
    if (c.type == AdType::RewardedVideo) {
        EXPECT_TRUE(LoggedAds("Video failed to show"));
        // The first fill came from start-up, so a count of 2 means that the failed show led to one
        // new load that was answered.
        EXPECT_TRUE(RunUntil([] { return Placement(kReward)->Fills() == 2; })) << "loaded again";
    }
}

// The interstitial and the placement's own rewarded video are every network's (AdapterContractTest).
INSTANTIATE_TEST_SUITE_P(Kinds, AdNetworkUFailsToShowTest, ::testing::Values(kBannerShow, kSkipRewardShow),
                         testsupport::CaseName());

TEST_F(AdNetworkUTest, AnswersAfterTheAdapterWentReachNothing) {
    // With half a second of latency the video's load is still unanswered when the manager is
    // destroyed, which is the case under test.
    ConfigureNetwork("U", R"({"fill": 1, "latencySeconds": 0.5, "startSeconds": 0.1})");
    WakeWith(adapter);
    EXPECT_EQ(services::NetworkUPlacements::Get().listeners.size(), 1u);
    scene().Destroy(KaloGame::Ads::Instance->Object());
    // Gives the destruction a frame to take effect. From here on the test reads the SDK's state
    // alone and leaves `adapter` untouched.
    Frames(1);
    EXPECT_TRUE(services::NetworkUPlacements::Get().listeners.empty());
    Seconds(4.0);
    EXPECT_TRUE(services::NetworkUAds::IsReady(kVideo)) << "the SDK answered its load";
    // The rewarded load comes later in start-up than the video's, and the manager was gone before
    // that step was reached, so it was never asked for.
    EXPECT_EQ(Placement(kReward), nullptr) << "the start-up routine went with the manager";
}

}  // namespace
