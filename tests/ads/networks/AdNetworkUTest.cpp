#include "ads/networks/AdNetworkU.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ads/networks/AdapterFixture.h"
#include "platform/engine/Random.h"
#include "platform/services/adnetworks/NetworkUPlacements.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"
#include "platform/services/adnetworks/UnitIdForm.h"

namespace {

using engine::NetworkUShowResult;
using KaloGame::AdNetworkU;
using KaloGame::AdPlacement;
using KaloGame::AdType;
using KaloGame::Advertiser;

const std::string kBanner = "kalo_banner";
const std::string kVideo = "kalo_break";
const std::string kReward = "kalo_skin_reward";
const std::string kLabel = "netu";

// Network U's answers within a tenth of a second and its ads short enough to sit through: `fill` is
// the chance a load fills, `extra` more of the network's settings.
std::string NetworkU(const std::string& fill, const std::string& extra = "") {
    return R"({"screen": {"interstitialCloseSeconds": 0.5, "videoSeconds": 2, "videoCloseSeconds": 0.5},
               "networks": {"U": {"fill": )" +
           fill + R"(, "latencySeconds": 0.1, "startSeconds": 0.1)" + extra + "}}}";
}

const std::string kFilling = NetworkU("1");
const std::string kEmpty = NetworkU("0");

// Names a parameterised case after its `name`.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const {
        return testCase.param.name;
    }
};

// Prints a case by its name in test listings.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// A placement as network U's SDK keeps it; null before its first load.
const engine::SimulatedFullScreenAd* Placement(const std::string& id) {
    const auto& placements = engine::NetworkUPlacements::Get().placements;
    const auto found = placements.find(id);
    return found == placements.end() ? nullptr : found->second.get();
}

class AdNetworkUTest : public adaptertest::AdapterTest {
protected:
    void Start(const std::string& settings) {
        ConfigureNetworks(settings);
        WakeWith(adapter);
    }

    // Start-up's random wait and the loads after it.
    bool VideosReady() {
        return RunUntil(
            [] { return engine::NetworkUAds::IsReady(kVideo) && engine::NetworkUAds::IsReady(kReward); });
    }

    bool BannerReady() {
        adapter->HideBanner();
        return RunUntil([] { return engine::NetworkUAds::IsReady(kBanner); });
    }

    std::shared_ptr<KaloGame::AdTask> Ask(AdType type, AdPlacement placement, int idIdx = 0) {
        return Request(*adapter, type, idIdx, placement);
    }

    bool Completed() {
        return RunUntil([this] { return !outcomes.empty(); });
    }

    bool FullScreenShows() {
        return RunUntil([this] { return Screen().FullScreen() != nullptr; });
    }

    void CloseWhenPossible() {
        ASSERT_TRUE(RunUntil([this] { return Screen().CloseButtonShown(); }));
        ASSERT_TRUE(Screen().PressClose());
    }

    // The one outcome of the request; a few more seconds bring no second one.
    void ExpectOnlyOutcome(bool isReqSucc, bool isRewarded) {
        ASSERT_TRUE(Completed());
        Seconds(3.0);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].isReqSucc, isReqSucc);
        EXPECT_EQ(outcomes[0].isRewarded, isRewarded);
        EXPECT_EQ(outcomes[0].ad, isReqSucc ? Advertiser::NetworkU : Advertiser::NetworkA);
    }

    bool LoggedAds(const std::string& message) const { return Logged("[ads]" + message); }

    AdNetworkU* adapter = nullptr;
};

// Configuration

TEST_F(AdNetworkUTest, ConstructionHoldsADefaultGameIdAndThePlacements) {
    const AdNetworkU made;
    EXPECT_EQ(made.gameId.size(), 7u);
    EXPECT_EQ(made.placementId_banner, kBanner);
    EXPECT_EQ(made.placementId_video, kVideo);
    EXPECT_TRUE(made.rewardIds.empty());
    EXPECT_EQ(made.Advertiser(), Advertiser::NetworkU);
    EXPECT_EQ(made.Name(), kLabel);
}

struct PlatformCase {
    const char* device;
    const char* gameId;
};

class AdNetworkUPlatformTest : public AdNetworkUTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(AdNetworkUPlatformTest, InitSdkParamsPicksTheGameIdOfThePlatformAndTheSamePlacements) {
    engine::EngineSettings settings = Settings();
    settings.device = *engine::FindDeviceProfile(GetParam().device);
    engine.reset();
    engine = std::make_unique<engine::Engine>(settings);

    AdNetworkU made;
    const std::string defaultGameId = made.gameId;
    made.InitSdkParams();
    EXPECT_EQ(made.gameId, GetParam().gameId);
    EXPECT_NE(made.gameId, defaultGameId);
    EXPECT_EQ(made.placementId_banner, kBanner);
    EXPECT_EQ(made.placementId_video, kVideo);
    const std::map<AdPlacement, std::string> rewards{{AdPlacement::SkinReward, kReward}};
    EXPECT_EQ(made.rewardIds, rewards);
    for (const std::string& id : {kBanner, kVideo, kReward}) {
        EXPECT_TRUE(engine::IsUnitIdOfForm(engine::AdNetwork::U, id)) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdNetworkUPlatformTest,
                         ::testing::Values(PlatformCase{"desktop", "4127304"},
                                           PlatformCase{"android-phone", "4127305"},
                                           PlatformCase{"iphone-x", "4127304"}),
                         [](const auto& testCase) { return std::to_string(testCase.index); });

// Start-up

TEST_F(AdNetworkUTest, InitStartsTheSdkAndLoadsTheVideoAtOnceAndTheRewardedPlacementsAfterAWait) {
    Start(kFilling);
    EXPECT_TRUE(LoggedAds("NetworkU IsSupported: True"));
    EXPECT_TRUE(LoggedAds("NetworkU gameId: 4127304"));
    EXPECT_NE(Placement(kVideo), nullptr);
    EXPECT_EQ(Placement(kReward), nullptr);
    EXPECT_EQ(engine::NetworkUPlacements::Get().banner, nullptr) << "the banner is loaded by HideBanner";

    Seconds(0.98);
    EXPECT_EQ(Placement(kReward), nullptr) << "the wait is at least a second";
    ASSERT_TRUE(VideosReady());
    EXPECT_TRUE(LoggedAds("NetworkU IsInitialized: True"));
    EXPECT_EQ(engine::NetworkUPlacements::Get().banner, nullptr);
    EXPECT_TRUE(AdEvents().empty()) << "no event for loads";
}

TEST_F(AdNetworkUTest, TheWaitBeforeTheRewardedLoadsIsDrawnBetweenOneAndTwoAndAHalfSeconds) {
    std::set<long> waitsInFrames;
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        engine::Random::Seed(seed);
        const float drawn = engine::Random::Range(1.0f, 2.5f);
        engine::Random::Seed(seed);
        Start(kFilling);
        const double started = engine->Time().Time();
        ASSERT_TRUE(RunUntil([] { return Placement(kReward) != nullptr; }));
        const double waited = engine->Time().Time() - started;
        EXPECT_GE(waited, 1.0 - 1e-6);
        EXPECT_LE(waited, 2.5 + kFrame + 1e-6);
        EXPECT_NEAR(waited, drawn, kFrame + 1e-6) << "seed " << seed;
        waitsInFrames.insert(std::lround(waited / kFrame));
        RestartEngine();
    }
    EXPECT_GT(waitsInFrames.size(), 1u) << "the wait is random";
}

TEST_F(AdNetworkUTest, OnAnUnsupportedDeviceTheSdkIsNotStartedAndEveryShowIsHandedOn) {
    Start(NetworkU("1", R"(, "supported": false)"));
    Seconds(4.0);
    EXPECT_TRUE(LoggedAds("NetworkU IsSupported: False"));
    EXPECT_FALSE(LoggedAds("NetworkU gameId: 4127304"));
    EXPECT_EQ(Placement(kVideo), nullptr);
    EXPECT_EQ(Placement(kReward), nullptr);
    EXPECT_FALSE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward));

    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ExpectOnlyOutcome(false, false);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("FailedShow", "Interstitial", kLabel, kVideo)});
}

TEST_F(AdNetworkUTest, AStartUpThatNeverCompletesLeavesEveryPlacementUnreadyAndHandsEveryShowOn) {
    Start(NetworkU("1", R"(, "startNeverCompletes": true)"));
    Seconds(4.0);
    EXPECT_TRUE(LoggedAds("NetworkU IsInitialized: False"));
    Ask(AdType::RewardedVideo, AdPlacement::SkinReward);
    ExpectOnlyOutcome(false, false);
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

// Placements

TEST_F(AdNetworkUTest, GetPlacementIdNamesThePlacementOfEachKind) {
    Start(kFilling);
    struct Case {
        AdPlacement placement;
        int idx;
        std::optional<std::string> id;
    };
    for (const Case& c :
         {Case{AdPlacement::Interstitial, 0, kVideo}, Case{AdPlacement::Interstitial, 4, kVideo},
          Case{AdPlacement::Banner, 0, kBanner}, Case{AdPlacement::SkinReward, 0, kReward},
          Case{AdPlacement::SkinReward, 9, kReward}, Case{AdPlacement::SkipReward, 0, std::nullopt},
          Case{AdPlacement::CoinReward, 1, std::nullopt}}) {
        EXPECT_EQ(adapter->GetPlacementId(c.placement, c.idx), c.id) << KaloGame::ValueName(c.placement);
    }
    EXPECT_EQ(adapter->GetPlacementId(AdPlacement::SkinReward), kReward);
    EXPECT_EQ(adapter->GetPlacementId(AdPlacement::SkipReward), kReward) << "the first rewarded placement";
    EXPECT_TRUE(adapter->IsRewardPlacementId(kReward));
    EXPECT_FALSE(adapter->IsRewardPlacementId(kVideo));
    EXPECT_FALSE(adapter->IsRewardPlacementId(kBanner));
}

TEST_F(AdNetworkUTest, RewardedReadinessIsTheSdksForThePlacementOrTheFirstRewardedOne) {
    Start(kFilling);
    EXPECT_FALSE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward));
    ASSERT_TRUE(VideosReady());
    EXPECT_TRUE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward));
    EXPECT_TRUE(adapter->IsRewardedVideoReady(AdPlacement::SkipReward));
}

// Shows and their events

struct ShowCase {
    const char* name;
    AdType type;
    AdPlacement placement;
    std::string adType;
    std::string eventPlacement;
    std::string shown;
};

const std::vector<ShowCase> kShowCases = {
    {"Banner", AdType::Banner, AdPlacement::Banner, "Banner", kBanner, kBanner},
    {"Interstitial", AdType::Interstitial, AdPlacement::Interstitial, "Interstitial", kVideo, kVideo},
    {"SkinReward", AdType::RewardedVideo, AdPlacement::SkinReward, "RewardedVideo", kReward, kReward},
    // A placement without its own shows the first rewarded one, while its events name no id.
    {"SkipReward", AdType::RewardedVideo, AdPlacement::SkipReward, "RewardedVideo", "", kReward},
};

class AdNetworkUShowTest : public AdNetworkUTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdNetworkUShowTest, AShowOfAReadyPlacementPutsItOnScreenAndReportsTheShow) {
    const ShowCase& c = GetParam();
    Start(kFilling);
    ASSERT_TRUE(VideosReady());
    if (c.type == AdType::Banner) {
        ASSERT_TRUE(BannerReady());
    }
    Ask(c.type, c.placement);
    Frames(2);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("Show", c.adType, kLabel, c.eventPlacement)});
    if (c.type == AdType::Banner) {
        ASSERT_EQ(Screen().Banners().size(), 1u);
        EXPECT_EQ(Screen().Banners()[0].unitId, c.shown);
    } else {
        ASSERT_TRUE(FullScreenShows());
        EXPECT_EQ(Screen().FullScreen()->unitId, c.shown);
    }
}

TEST_P(AdNetworkUShowTest, AShowOfAnUnreadyPlacementReportsTheFailureAndHandsTheTaskOn) {
    const ShowCase& c = GetParam();
    Start(kEmpty);
    Seconds(4.0);
    adapter->HideBanner();
    Seconds(1.0);
    Ask(c.type, c.placement);
    ExpectOnlyOutcome(false, false);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("FailedShow", c.adType, kLabel, c.eventPlacement)});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_TRUE(Screen().Banners().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdNetworkUShowTest, ::testing::ValuesIn(kShowCases), ByName{});

TEST_F(AdNetworkUTest, TheUnreadyLogLinesNameTheReadinessCall) {
    Start(kEmpty);
    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ASSERT_TRUE(Completed());
    Ask(AdType::RewardedVideo, AdPlacement::SkinReward);
    ASSERT_TRUE(RunUntil([this] { return outcomes.size() == 2; }));
    EXPECT_TRUE(LoggedAds("[ShowInterstitial] NetworkUAds::IsReady(kalo_break): False"));
    EXPECT_TRUE(LoggedAds("[ShowRewardedVideo] NetworkUAds::IsReady(kalo_skin_reward): False"));
    EXPECT_FALSE(LoggedAds("ShowInterstitial-done:NetworkU_0"));
}

class AdNetworkUIndexTest : public AdNetworkUTest, public ::testing::WithParamInterface<int> {};

TEST_P(AdNetworkUIndexTest, AnInterstitialIsServedOnItsCloseWhateverTheUnitIndex) {
    const int idIdx = GetParam();
    Start(kFilling);
    ASSERT_TRUE(VideosReady());
    Ask(AdType::Interstitial, AdPlacement::Interstitial, idIdx);
    ASSERT_TRUE(FullScreenShows());
    EXPECT_EQ(Screen().FullScreen()->unitId, kVideo);
    EXPECT_TRUE(LoggedAds("[ShowInterstitial] NetworkUAds::IsReady(kalo_break): True"));
    EXPECT_TRUE(LoggedAds("videoId show ----------------------- "));
    EXPECT_TRUE(LoggedAds("ShowInterstitial-done:NetworkU_" + std::to_string(idIdx)));
    Seconds(1.0);
    EXPECT_TRUE(outcomes.empty()) << "the close completes the task";

    CloseWhenPossible();
    ExpectOnlyOutcome(true, false);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("Show", "Interstitial", kLabel, kVideo)});
    EXPECT_TRUE(RunUntil([] {
        return Placement(kVideo)->Fills() == 2 && engine::NetworkUAds::IsReady(kVideo);
    })) << "the video placement is loaded again after its close";
}

INSTANTIATE_TEST_SUITE_P(UnitIndexes, AdNetworkUIndexTest, ::testing::Values(0, 3, 7));

// Rewarded videos

struct RewardCase {
    const char* name;
    bool watchToEnd;
    std::string line;
};

class AdNetworkURewardTest : public AdNetworkUTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdNetworkURewardTest, ARewardedVideoRewardsOnlyWhenWatchedToItsEnd) {
    const RewardCase& c = GetParam();
    Start(kFilling);
    ASSERT_TRUE(VideosReady());
    Ask(AdType::RewardedVideo, AdPlacement::SkinReward, 1);
    ASSERT_TRUE(FullScreenShows());
    EXPECT_TRUE(LoggedAds("[ShowRewardedVideo] NetworkUAds::IsReady(kalo_skin_reward): True"));
    EXPECT_TRUE(LoggedAds("ShowRewardedVideo-done:NetworkU_1"));
    if (c.watchToEnd) {
        ASSERT_TRUE(RunUntil([this] { return Screen().VideoSecondsLeft() == 0.0; }));
    }
    CloseWhenPossible();
    ExpectOnlyOutcome(true, c.watchToEnd);
    EXPECT_TRUE(LoggedAds(c.line));
    std::vector<nlohmann::json> events{AdEvent("Show", "RewardedVideo", kLabel, kReward)};
    if (c.watchToEnd) {
        events.push_back(AdEvent("RewardReceived", "RewardedVideo", kLabel, kReward));
    }
    EXPECT_EQ(AdEvents(), events);
    EXPECT_TRUE(RunUntil([] {
        return Placement(kReward)->Fills() == 2 && engine::NetworkUAds::IsReady(kReward);
    })) << "the rewarded placement is loaded again after its finish";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AdNetworkURewardTest,
    ::testing::Values(RewardCase{"WatchedToItsEnd", true, "Video completed - Offer a reward to the player"},
                      RewardCase{"ClosedEarly", false, "Video was skipped - Do NOT reward the player"}),
    ByName{});

// Banners

TEST_F(AdNetworkUTest, NoBannerIsLoadedBeforeTheFirstHideSoAShowIsHandedOn) {
    Start(kFilling);
    Seconds(4.0);
    Ask(AdType::Banner, AdPlacement::Banner);
    ExpectOnlyOutcome(false, false);
    EXPECT_EQ(engine::NetworkUPlacements::Get().banner, nullptr);
    EXPECT_TRUE(layout.fixedHeightResets.empty());
}

TEST_F(AdNetworkUTest, ABannerShowsAtTheBottomCentreSizesTheStripAndIsServedOnItsFinish) {
    Start(kFilling);
    ASSERT_TRUE(BannerReady());
    Ask(AdType::Banner, AdPlacement::Banner, 2);
    Frames(2);
    EXPECT_TRUE(outcomes.empty()) << "the show alone does not complete the task";
    EXPECT_EQ(layout.fixedHeightResets, std::vector<int>{35});
    EXPECT_TRUE(LoggedAds("ShowBanner-done:NetworkU_2"));
    ExpectOnlyOutcome(true, false);

    const std::vector<engine::BannerOnScreen> banners = Screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].unitId, kBanner);
    EXPECT_EQ(banners[0].edge, engine::BannerEdge::Bottom);
    const float density = engine->GetScreen().DensityScale();
    EXPECT_FLOAT_EQ(banners[0].size.x, 320.0f * density);
    EXPECT_FLOAT_EQ(banners[0].size.y, 50.0f * density);
    EXPECT_FLOAT_EQ(banners[0].origin.x + banners[0].size.x / 2.0f,
                    static_cast<float>(engine->GetScreen().Width()) / 2.0f);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("Show", "Banner", kLabel, kBanner)});
}

TEST_F(AdNetworkUTest, HideBannerTakesTheBannerOffAndLoadsItAgain) {
    Start(kFilling);
    ASSERT_TRUE(BannerReady());
    Ask(AdType::Banner, AdPlacement::Banner);
    ASSERT_TRUE(Completed());
    ASSERT_EQ(Screen().Banners().size(), 1u);

    adapter->HideBanner();
    EXPECT_TRUE(Screen().Banners().empty());
    EXPECT_FALSE(engine::NetworkUAds::IsReady(kBanner)) << "released";
    EXPECT_TRUE(RunUntil([] { return engine::NetworkUAds::IsReady(kBanner); }));
    EXPECT_TRUE(Screen().Banners().empty()) << "loaded, not shown";
}

TEST_F(AdNetworkUTest, WithoutABannerStripTheBannerStillShows) {
    Start(kFilling);
    KaloGame::Ads::Instance->UIBannerSource = [] { return nullptr; };
    ASSERT_TRUE(BannerReady());
    Ask(AdType::Banner, AdPlacement::Banner);
    ExpectOnlyOutcome(true, false);
    EXPECT_TRUE(layout.fixedHeightResets.empty());
}

// The finish notification

struct FinishCase {
    const char* name;
    std::string placementId;
    NetworkUShowResult result;
    bool reloads;
};

class AdNetworkUFinishTest : public AdNetworkUTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(AdNetworkUFinishTest, AFinishReloadsItsVideoPlacementButNeverTheBanner) {
    const FinishCase& c = GetParam();
    Start(kFilling);
    ASSERT_TRUE(VideosReady());
    ASSERT_TRUE(BannerReady());
    adapter->OnAdsDidFinish(c.placementId, c.result);
    EXPECT_EQ(Placement(kVideo)->IsLoading(), c.reloads && c.placementId == kVideo);
    EXPECT_EQ(Placement(kReward)->IsLoading(), c.reloads && c.placementId == kReward);
    EXPECT_TRUE(engine::NetworkUPlacements::Get().banner->IsReady()) << "the banner is not reloaded";
    Seconds(1.0);
    EXPECT_TRUE(outcomes.empty()) << "no task was kept";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, AdNetworkUFinishTest,
    ::testing::Values(FinishCase{"BannerFinished", kBanner, NetworkUShowResult::Finished, false},
                      FinishCase{"BannerFailed", kBanner, NetworkUShowResult::Failed, false},
                      FinishCase{"VideoFinished", kVideo, NetworkUShowResult::Finished, true},
                      FinishCase{"VideoSkipped", kVideo, NetworkUShowResult::Skipped, true},
                      FinishCase{"VideoFailed", kVideo, NetworkUShowResult::Failed, true},
                      FinishCase{"RewardFinished", kReward, NetworkUShowResult::Finished, true},
                      FinishCase{"RewardSkipped", kReward, NetworkUShowResult::Skipped, true},
                      FinishCase{"RewardFailed", kReward, NetworkUShowResult::Failed, true},
                      FinishCase{"Unknown", "kalo_other", NetworkUShowResult::Finished, false}),
    ByName{});

TEST_F(AdNetworkUTest, AFinishOfAnUnknownPlacementLeavesTheShowingInterstitialOpen) {
    Start(kFilling);
    ASSERT_TRUE(VideosReady());
    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ASSERT_TRUE(FullScreenShows());
    adapter->OnAdsDidFinish("kalo_other", NetworkUShowResult::Finished);
    adapter->OnAdsDidFinish("kalo_other", NetworkUShowResult::Failed);
    Seconds(1.0);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(AdEvents().size(), 1u);
    CloseWhenPossible();
    ExpectOnlyOutcome(true, false);
}

// Faults of the network

struct StarvedCase {
    const char* name;
    std::string settings;
};

class AdNetworkUStarvedTest : public AdNetworkUTest,
                              public ::testing::WithParamInterface<std::tuple<StarvedCase, ShowCase>> {};

// Whatever keeps the placements from ever becoming ready, every request moves on at once.
TEST_P(AdNetworkUStarvedTest, ARequestIsHandedOnWhenNothingEverBecomesReady) {
    const auto& [starved, c] = GetParam();
    Start(starved.settings);
    Seconds(4.0);
    // A load held back until its banner goes is answered to the banner released here.
    adapter->HideBanner();
    Seconds(1.0);
    adapter->HideBanner();
    Seconds(1.0);
    Ask(c.type, c.placement);
    ExpectOnlyOutcome(false, false);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("FailedShow", c.adType, kLabel, c.eventPlacement)});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_TRUE(Screen().Banners().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdNetworkUStarvedTest,
    ::testing::Combine(
        ::testing::Values(
            StarvedCase{"NeverAnswers", NetworkU("1", R"(, "fault": "NeverAnswers")")},
            StarvedCase{"AnswersAfterDestroy", NetworkU("1", R"(, "fault": "AnswersAfterDestroy")")},
            StarvedCase{"StartNeverCompletes", NetworkU("1", R"(, "startNeverCompletes": true)")},
            StarvedCase{"Unsupported", NetworkU("1", R"(, "supported": false)")}),
        ::testing::ValuesIn(kShowCases)),
    [](const auto& testCase) {
        return std::string(std::get<0>(testCase.param).name) + "_" + std::get<1>(testCase.param).name;
    });

class AdNetworkUFailsToShowTest : public AdNetworkUTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdNetworkUFailsToShowTest, AReadyPlacementThatFailsToShowHandsTheTaskOn) {
    const ShowCase& c = GetParam();
    Start(NetworkU("1", R"(, "fault": "LoadedThenFailsToShow")"));
    ASSERT_TRUE(VideosReady());
    if (c.type == AdType::Banner) {
        ASSERT_TRUE(BannerReady());
    }
    Ask(c.type, c.placement);
    ExpectOnlyOutcome(false, false);
    EXPECT_EQ(AdEvents(), std::vector{AdEvent("Show", c.adType, kLabel, c.eventPlacement)});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_TRUE(Screen().Banners().empty());
    if (c.type == AdType::RewardedVideo) {
        EXPECT_TRUE(LoggedAds("Video failed to show"));
    }
    if (c.type != AdType::Banner) {
        EXPECT_TRUE(RunUntil([&c] { return Placement(c.shown)->Fills() == 2; })) << "loaded again";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdNetworkUFailsToShowTest, ::testing::ValuesIn(kShowCases), ByName{});

TEST_F(AdNetworkUTest, LoadsAnsweredTwiceStillGiveOneShowAndOneReward) {
    Start(NetworkU("1", R"(, "fault": "AnswersTwice")"));
    ASSERT_TRUE(VideosReady());
    Ask(AdType::RewardedVideo, AdPlacement::SkinReward);
    ASSERT_TRUE(FullScreenShows());
    ASSERT_TRUE(RunUntil([this] { return Screen().VideoSecondsLeft() == 0.0; }));
    CloseWhenPossible();
    ExpectOnlyOutcome(true, true);
    EXPECT_EQ(AdEvents(), (std::vector{AdEvent("Show", "RewardedVideo", kLabel, kReward),
                                       AdEvent("RewardReceived", "RewardedVideo", kLabel, kReward)}));
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

TEST_F(AdNetworkUTest, ARewardedRequestWhileAnInterstitialShowsIsHandedOnAndTheInterstitialStays) {
    Start(kFilling);
    ASSERT_TRUE(VideosReady());
    Ask(AdType::Interstitial, AdPlacement::Interstitial);
    ASSERT_TRUE(FullScreenShows());
    Ask(AdType::RewardedVideo, AdPlacement::SkinReward);
    ASSERT_TRUE(Completed());
    EXPECT_FALSE(outcomes[0].isReqSucc);
    EXPECT_TRUE(LoggedAds("Video failed to show"));
    ASSERT_NE(Screen().FullScreen(), nullptr);
    EXPECT_EQ(Screen().FullScreen()->unitId, kVideo);

    CloseWhenPossible();
    ASSERT_TRUE(RunUntil([this] { return outcomes.size() == 2; }));
    EXPECT_TRUE(outcomes[1].isReqSucc);
    EXPECT_EQ(outcomes[1].ad, Advertiser::NetworkU);
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

TEST_F(AdNetworkUTest, AnswersAfterTheAdapterWentReachNothing) {
    Start(NetworkU("1", R"(, "latencySeconds": 0.5)"));
    EXPECT_EQ(engine::NetworkUPlacements::Get().listeners.size(), 1u);
    scene().Destroy(KaloGame::Ads::Instance->Object());
    Frames(1);
    EXPECT_TRUE(engine::NetworkUPlacements::Get().listeners.empty());
    Seconds(4.0);
    EXPECT_TRUE(engine::NetworkUAds::IsReady(kVideo)) << "the SDK answered its load";
    EXPECT_EQ(Placement(kReward), nullptr) << "the start-up routine went with the manager";
}

}  // namespace
