// What network F's adapter does on its own; what every adapter does is in AdapterContractTest.cpp.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/networks/AdNetworkF.h"
#include "ads/networks/AdapterFixture.h"
#include "platform/engine/Scene.h"
#include "platform/services/adnetworks/UnitIdForm.h"
#include "support/CaseName.h"

namespace {

using adaptertest::Outcome;
using KaloGame::AdNetworkF;
using KaloGame::AdPlacement;
using KaloGame::AdTask;
using KaloGame::AdType;
using KaloGame::Advertiser;
using nlohmann::json;

constexpr Advertiser F = Advertiser::NetworkF;

// Tests pick the device and the network's settings first, then call Wake, and only then touch
// `adapter`, which stays null until Wake has run. The Ask helpers send a request straight to the
// adapter, and the results are read back through the base fixture's outcomes, events, log and
// simulated screen.
class AdNetworkFTest : public adaptertest::AdapterTest {
protected:
    // Network F's settings object, e.g. {"fill": 1, "latencySeconds": 0.1}.
    void NetworkF(const std::string& settings) { ConfigureNetwork("F", settings); }

    // Hands over the member while it is still null and expects it to point at the woken adapter
    // afterwards. Settings made after this call come too late for the loads that start-up asks
    // for.
    KaloGame::Ads& Wake() { return WakeWith(adapter); }

    std::shared_ptr<AdTask> Ask(AdType type, int idIdx, AdPlacement placement) {
        return Request(*adapter, type, idIdx, placement);
    }
    std::shared_ptr<AdTask> AskInterstitial(int idIdx) {
        return Ask(AdType::Interstitial, idIdx, AdPlacement::Interstitial);
    }
    // SkinReward is the default because it is the one rewarded placement that gets ids, and those
    // exist on Android alone. A test that asks for a rewarded video elsewhere gets a failed show.
    std::shared_ptr<AdTask> AskRewarded(int idIdx, AdPlacement placement = AdPlacement::SkinReward) {
        return Ask(AdType::RewardedVideo, idIdx, placement);
    }
    std::shared_ptr<AdTask> AskBanner(int idIdx) { return Ask(AdType::Banner, idIdx, AdPlacement::Banner); }

    // `at` throws when the index has no object yet. The interstitial objects exist as soon as Wake
    // returns, so tests can poll this straight away.
    bool InterstitialReady(size_t idx) { return adapter->interstitialAds.at(idx).IsValid(); }
    // The rewarded map is filled some time after Wake, and until then the outer `at` throws. Check
    // `!adapter->rewards.empty()` first in the same condition, as the waits in this suite do.
    bool RewardedReady(size_t idx) { return adapter->rewards.at(AdPlacement::SkinReward).at(idx).IsValid(); }

    static json Event(const std::string& action, const std::string& adType, const std::string& unitId) {
        return AdEvent(action, adType, "netf", unitId);
    }
    // The events after the first `count` of one unit only: the other units' loads come in between.
    static std::vector<json> EventsSince(size_t count, const std::string& unitId) {
        // `count` is a position in the whole event list, so take it from AdEvents().size() and not
        // from a count of one unit. With 6 events before and 4 after, two of them for this unit,
        // the result holds those two in their original order.
        std::vector<json> events = AdapterTest::EventsSince(count);
        // An event without a "placement" counts as "", so it is dropped unless the caller asks for
        // the empty id.
        std::erase_if(events,
                      [&unitId](const json& event) { return event.value("placement", "") != unitId; });
        return events;
    }
    using AdapterTest::EventsSince;

    AdNetworkF* adapter = nullptr;
};

// --- Ids -------------------------------------------------------------------------------------------

struct IdsCase : testsupport::NamedCase {
    const char* device;
    size_t banners;
    size_t interstitials;
    // Zero means that the rewarded map has no SkinReward entry at all, not that it has one with an
    // empty list.
    size_t skinRewards;
};

class AdNetworkFIdsTest : public AdNetworkFTest, public ::testing::WithParamInterface<IdsCase> {};

// Each platform is expected to hold five ids: 1 + 2 + 2 on Android, 2 + 3 + 0 on desktop and iOS.
// They are gathered in one list to check that they have the network's form, share one app id and
// never repeat across the kinds of ad.
TEST_P(AdNetworkFIdsTest, InitSdkParamsFillsThePlatformsIdsOfTheNetworksForm) {
    OnDevice(GetParam().device);
    NetworkF(R"({"fill": 1})");
    Wake();
    EXPECT_EQ(adapter->id_banners.size(), GetParam().banners);
    EXPECT_EQ(adapter->id_interstitials.size(), GetParam().interstitials);
    // Looked up with find because `at` would throw on desktop and iOS, where the placement is
    // absent. The size check after it tells an absent entry from an empty list, which would both
    // read as 0 here.
    const auto skin = adapter->rewardIds.find(AdPlacement::SkinReward);
    EXPECT_EQ(skin == adapter->rewardIds.end() ? 0u : skin->second.size(), GetParam().skinRewards);
    EXPECT_EQ(adapter->rewardIds.size(), GetParam().skinRewards > 0 ? 1u : 0u) << "SkinReward only";

    std::vector<std::string> all = adapter->id_banners;
    all.insert(all.end(), adapter->id_interstitials.begin(), adapter->id_interstitials.end());
    for (const auto& [placement, ids] : adapter->rewardIds) {
        all.insert(all.end(), ids.begin(), ids.end());
    }
    // The app id is the part before the first underscore, so "527149830662018_527153406118725"
    // gives "527149830662018". `front` needs at least one id, which each platform's banner list
    // provides.
    const std::string appId = all.front().substr(0, all.front().find('_'));
    for (const std::string& id : all) {
        EXPECT_TRUE(services::IsUnitIdOfForm(services::AdNetwork::F, id)) << id;
        EXPECT_EQ(id.substr(0, id.find('_')), appId) << "one app id per platform: " << id;
    }
    // adjacent_find compares neighbours only, so the list has to be sorted for equal ids to end up
    // side by side.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "every placement id differs";
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdNetworkFIdsTest,
                         ::testing::Values(IdsCase{{"Android"}, "android-phone", 1, 2, 2},
                                           IdsCase{{"Desktop"}, "desktop", 2, 3, 0},
                                           IdsCase{{"Ios"}, "iphone-x", 2, 3, 0}),
                         testsupport::CaseName{});

// InitSdkParams reads the device at the moment it is called. `other` must therefore be filled
// before OnDevice switches to Android, while the fixture's default device still applies; with the
// switch first, both objects would hold the same ids.
TEST_F(AdNetworkFTest, AndroidAndTheOtherPlatformsUseDifferentAppIds) {
    AdNetworkF other;
    other.InitSdkParams();
    OnDevice("android-phone");
    AdNetworkF android;
    android.InitSdkParams();
    const auto appId = [](const std::string& id) { return id.substr(0, id.find('_')); };
    EXPECT_NE(appId(android.id_banners.front()), appId(other.id_banners.front()));
}

TEST_F(AdNetworkFTest, TheNetworkLabelIsNetf) {
    EXPECT_EQ(AdNetworkF().Name(), "netf");
    EXPECT_EQ(AdNetworkF().Advertiser(), F);
}

struct PlacementIdCase : testsupport::NamedCase {
    AdPlacement placement;
    // Signed, because one row asks for index -1. That row expects no entry, so the value is never
    // cast to size_t below.
    int idx;
    // Which configured list and entry, or none for "".
    enum class List { None, Banners, Interstitials, SkinRewards } list;
};

class AdNetworkFPlacementIdTest : public AdNetworkFTest,
                                  public ::testing::WithParamInterface<PlacementIdCase> {};

// The expected id is read from the adapter's own lists, so this checks the lookup alone; whether
// the ids themselves are right is the business of the ids test. A row with List::None leaves
// `expected` empty, which is what a failed lookup has to return.
TEST_P(AdNetworkFPlacementIdTest, GetPlacementIdReturnsTheEntryOrTheEmptyString) {
    using List = PlacementIdCase::List;
    // Android is the one platform with skin reward ids, which the SecondSkinReward row needs.
    OnDevice("android-phone");
    AdNetworkF ids;
    ids.InitSdkParams();
    const PlacementIdCase& c = GetParam();
    std::string expected;
    switch (c.list) {
        case List::Banners:
            expected = ids.id_banners.at(static_cast<size_t>(c.idx));
            break;
        case List::Interstitials:
            expected = ids.id_interstitials.at(static_cast<size_t>(c.idx));
            break;
        case List::SkinRewards:
            expected = ids.rewardIds.at(AdPlacement::SkinReward).at(static_cast<size_t>(c.idx));
            break;
        case List::None:
            break;
    }
    EXPECT_EQ(ids.GetPlacementId(c.placement, c.idx), expected);
}

// The rows sit on the edges of Android's lists. With one banner, index 0 is the last valid one and
// 1 the first beyond it; with two interstitials, 1 is valid and 2 is not. SkipReward has no list,
// so even index 0 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Lists, AdNetworkFPlacementIdTest,
    ::testing::Values(
        PlacementIdCase{{"FirstBanner"}, AdPlacement::Banner, 0, PlacementIdCase::List::Banners},
        PlacementIdCase{{"BannerBeyondTheList"}, AdPlacement::Banner, 1, PlacementIdCase::List::None},
        PlacementIdCase{
            {"SecondInterstitial"}, AdPlacement::Interstitial, 1, PlacementIdCase::List::Interstitials},
        PlacementIdCase{
            {"InterstitialBeyondTheList"}, AdPlacement::Interstitial, 2, PlacementIdCase::List::None},
        PlacementIdCase{{"NegativeIndex"}, AdPlacement::Interstitial, -1, PlacementIdCase::List::None},
        PlacementIdCase{{"SecondSkinReward"}, AdPlacement::SkinReward, 1, PlacementIdCase::List::SkinRewards},
        PlacementIdCase{{"PlacementWithoutIds"}, AdPlacement::SkipReward, 0, PlacementIdCase::List::None}),
    testsupport::CaseName{});

// --- Start-up --------------------------------------------------------------------------------------

TEST_F(AdNetworkFTest, StartUpReportsEveryLoadItAsksForAndEveryLoadThatFills) {
    OnDevice("android-phone");
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1})");
    Wake();
    // Compared before any frame is run: the interstitial loads are asked for during Wake itself,
    // in the order of their ids, and the rewarded ones are not among the events yet.
    EXPECT_EQ(AdEvents(),
              (std::vector<json>{Event("Request", "Interstitial", adapter->id_interstitials[0]),
                                 Event("Request", "Interstitial", adapter->id_interstitials[1])}));

    ASSERT_TRUE(RunUntil([this] { return !adapter->rewards.empty(); }));
    const std::vector<std::string>& ids = adapter->rewardIds.at(AdPlacement::SkinReward);
    EXPECT_EQ(adapter->rewards.at(AdPlacement::SkinReward).size(), ids.size());
    const std::vector<json> events = AdEvents();
    // The wait above ends as soon as the rewarded objects exist, so their two requests are the
    // newest events. Running more frames before this check would put Loaded events behind them.
    // The two interstitial requests already reported keep `end() - 2` inside the list.
    EXPECT_EQ(std::vector<json>(events.end() - 2, events.end()),
              (std::vector<json>{Event("Request", "RewardedVideo", ids[0]),
                                 Event("Request", "RewardedVideo", ids[1])}));

    // Waits for the last unit of each kind, while the count below also covers interstitial 0. That
    // holds because unit 0 is asked first and has the same latency as unit 1.
    ASSERT_TRUE(RunUntil([this] { return InterstitialReady(1) && RewardedReady(1); }));
    EXPECT_TRUE(Logged("[ads]Interstitial ad loaded."));
    EXPECT_TRUE(Logged("[ads]RewardedVideo ad loaded."));
    EXPECT_EQ(CountOf(Event("Loaded", "RewardedVideo", ids[1])), 1u);
    EXPECT_EQ(CountOf(Event("Loaded", "Interstitial", adapter->id_interstitials[0])), 1u);
}

TEST_F(AdNetworkFTest, PlacementsWithoutIdsAreSkippedAtStartUp) {
    NetworkF(R"({"fill": 1})");
    Wake();
    // Rewarded objects are made a while after Wake, so checking at once would pass whether or not
    // the placement is skipped. Six seconds give that step time to run.
    Seconds(6.0);
    EXPECT_TRUE(adapter->rewards.empty()) << "no rewarded ids on this platform";
    // A load for a missing id would be reported under "", the value GetPlacementId returns when it
    // finds nothing.
    EXPECT_EQ(CountOf(Event("Request", "RewardedVideo", "")), 0u);
}

// --- Interstitials ---------------------------------------------------------------------------------

TEST_F(AdNetworkFTest, AShownInterstitialReportsItsClickAndIsTheOnlyOneLoadedAgain) {
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1})");
    Wake();
    ASSERT_TRUE(RunUntil([this] { return InterstitialReady(1); }));
    const std::string id = adapter->id_interstitials[1];
    // Interstitial 0 may still be loading here, since the wait was for unit 1 alone. Its late
    // Loaded event can land after this mark, which is why the events are compared per unit below.
    const size_t before = AdEvents().size();
    const auto task = AskInterstitial(1);
    ASSERT_TRUE(WaitForFullScreen());
    // The adapter keeps the request's own task while the ad is on screen, so the close can
    // complete that same task.
    EXPECT_EQ(adapter->m_interstitialTask, task);
    ASSERT_TRUE(Screen().PressAd());
    CloseFullScreen();
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_TRUE(RunUntil([this] { return InterstitialReady(1); }));
    EXPECT_EQ(EventsSince(before, id),
              (std::vector<json>{Event("Show", "Interstitial", id), Event("Clicked", "Interstitial", id),
                                 Event("Request", "Interstitial", id), Event("Loaded", "Interstitial", id)}));
    // This list need not be empty, because the start-up load of unit 0 may be answered after the
    // mark. A new Request is what would prove a second load, so that alone is counted.
    const std::vector<json> other = EventsSince(before, adapter->id_interstitials[0]);
    EXPECT_EQ(std::count(other.begin(), other.end(),
                         Event("Request", "Interstitial", adapter->id_interstitials[0])),
              0)
        << "only the shown one is reloaded";
    EXPECT_TRUE(Logged("[ads]Interstitial ad logged impression."));
    EXPECT_TRUE(Logged("[ads]Interstitial ad clicked."));
    EXPECT_TRUE(Logged("[ads]Interstitial ad closed."));
}

// --- Failed shows, one table -----------------------------------------------------------------------

struct FailedShowCase : testsupport::NamedCase {
    const char* device;
    // Network F's settings as a JSON object of their own; the test places them inside a larger
    // document next to the mediation settings.
    const char* networkF;
    AdType type;
    AdPlacement placement;
    // The index the show asks for, which may lie beyond the units on purpose.
    int idIdx;
    // The id the events carry: an index into the placement's ids, or -1 for "".
    int idOf;
    // The units the show loads again (a Request each, before FailedShow), by index: none whose load or its
    // retry is still pending, as after a load without fill.
    std::vector<int> reloaded;
};

class AdNetworkFFailedShowTest : public AdNetworkFTest,
                                 public ::testing::WithParamInterface<FailedShowCase> {};

// Each row wakes the adapter, lets the start-up loads settle, asks for one show that has to fail
// and compares every event after it. A unit that was loaded and then failed to show is requested
// again before the failure is reported; one that was never loaded gives FailedShow alone.
TEST_P(AdNetworkFFailedShowTest, ReportsTheLoadsItAsksForAgainAndThenTheFailedShow) {
    const FailedShowCase& c = GetParam();
    OnDevice(c.device);
    // No retry of a failed load comes near the show: what is loaded then, the show asked for.
    ConfigureNetworks(
        R"({"mediation": {"retryFirstSeconds": 60, "retryMostSeconds": 60}, "networks": {"F": )" +
        std::string(c.networkF) + "}}");
    Wake();
    // Four seconds cover start-up and its loads but stay far below the 60 second retry, so no
    // retry can add a Request of its own to the events compared.
    Seconds(4.0);
    const std::string id = c.idOf < 0 ? "" : adapter->GetPlacementId(c.placement, c.idOf);
    // The rows hold the two full-screen kinds only; a banner row would be named RewardedVideo
    // here.
    const std::string typeName = c.type == AdType::Interstitial ? "Interstitial" : "RewardedVideo";
    const size_t before = AdEvents().size();
    Ask(c.type, c.idIdx, c.placement);
    ASSERT_TRUE(WaitForOutcomes());
    std::vector<json> expected;
    for (const int unit : c.reloaded) {
        expected.push_back(Event("Request", typeName, adapter->GetPlacementId(c.placement, unit)));
    }
    expected.push_back(Event("FailedShow", typeName, id));
    // This takes the events of all units, so an extra load of a neighbour would fail the test.
    // Read it right after the outcome: a reload that fills later adds a Loaded event that is not
    // in `expected`.
    EXPECT_EQ(EventsSince(before), expected);
}

// Index 3 is the first beyond desktop's three interstitials, and index 2 the first beyond
// Android's two skin rewards; both report an empty id. An index within the list keeps its id in
// FailedShow even when nothing was loaded. Only the two LoadedThenFailsToShow rows name a unit to
// reload, since in the others no loaded ad was used up.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkFFailedShowTest,
    ::testing::Values(FailedShowCase{{"InterstitialIndexBeyondTheUnits"},
                                     "desktop",
                                     R"({"fill": 1})",
                                     AdType::Interstitial,
                                     AdPlacement::Interstitial,
                                     3,
                                     -1,
                                     {}},
                      FailedShowCase{{"InterstitialNotLoaded"},
                                     "desktop",
                                     R"({"fill": 0})",
                                     AdType::Interstitial,
                                     AdPlacement::Interstitial,
                                     2,
                                     2,
                                     {}},
                      // The others are still valid.
                      FailedShowCase{
                          {"InterstitialLoadedThenFailsToShow"},
                          "desktop",
                          R"({"fill": 1, "latencySeconds": 0.1, "fault": "LoadedThenFailsToShow"})",
                          AdType::Interstitial,
                          AdPlacement::Interstitial,
                          1,
                          1,
                          {1}},
                      FailedShowCase{{"RewardedPlacementWithoutObjects"},
                                     "android-phone",
                                     R"({"fill": 1})",
                                     AdType::RewardedVideo,
                                     AdPlacement::SkipReward,
                                     0,
                                     -1,
                                     {}},
                      FailedShowCase{{"RewardedIndexBeyondTheUnits"},
                                     "android-phone",
                                     R"({"fill": 1})",
                                     AdType::RewardedVideo,
                                     AdPlacement::SkinReward,
                                     2,
                                     -1,
                                     {}},
                      FailedShowCase{{"RewardedNotLoaded"},
                                     "android-phone",
                                     R"({"fill": 0})",
                                     AdType::RewardedVideo,
                                     AdPlacement::SkinReward,
                                     1,
                                     1,
                                     {}},
                      FailedShowCase{{"RewardedLoadedThenFailsToShow"},
                                     "android-phone",
                                     R"({"fill": 1, "fault": "LoadedThenFailsToShow"})",
                                     AdType::RewardedVideo,
                                     AdPlacement::SkinReward,
                                     0,
                                     0,
                                     {0}},
                      FailedShowCase{{"RewardedNeverAnswered"},
                                     "android-phone",
                                     R"({"fault": "NeverAnswers"})",
                                     AdType::RewardedVideo,
                                     AdPlacement::SkinReward,
                                     0,
                                     0,
                                     {}}),
    testsupport::CaseName{});

TEST_F(AdNetworkFTest, AnInterstitialThatFailsToShowLogsTheSdksError) {
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1, "fault": "LoadedThenFailsToShow"})");
    Wake();
    // The object has to be valid before the request. Otherwise the show would fail for want of an
    // ad, and the SDK's error about showing would never be raised.
    ASSERT_TRUE(RunUntil([this] { return InterstitialReady(0); }));
    AskInterstitial(0);
    ASSERT_TRUE(WaitForOutcomes());
    Frames(3);
    EXPECT_TRUE(
        Logged("[ads]Interstitial ad failed to load with error: Internal error: the ad could not be shown"));
}

// --- Rewarded videos -------------------------------------------------------------------------------

class AdNetworkFRewardedTest : public AdNetworkFTest {
protected:
    // Runs on Android because the other platforms have no rewarded ids. Each test starts with both
    // objects loaded and with `before` set behind the start-up events.
    void SetUp() override {
        OnDevice("android-phone");
        NetworkF(R"({"fill": 1, "latencySeconds": 0.1})");
        Wake();
        // The empty check comes first because RewardedReady throws while the map has no entry. If
        // the wait fails, this fatal assertion in SetUp keeps the test body from running on
        // objects that do not exist.
        ASSERT_TRUE(
            RunUntil([this] { return !adapter->rewards.empty() && RewardedReady(0) && RewardedReady(1); }));
        // The id of object 1. A test that shows object 0 has to look up its own.
        id = adapter->rewardIds.at(AdPlacement::SkinReward)[1];
        before = AdEvents().size();
    }

    std::string id;
    size_t before = 0;
};

TEST_F(AdNetworkFRewardedTest, AVideoWatchedToItsEndReportsItsRewardAndIsLoadedAgain) {
    AskRewarded(1);
    ASSERT_TRUE(WaitForFullScreen());
    // `true` closes the video as watched to its end, which is what puts RewardReceived between the
    // Show and the Request for the next load.
    CloseFullScreen(true);
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_TRUE(RunUntil([this] { return RewardedReady(1); }));
    EXPECT_EQ(
        EventsSince(before, id),
        (std::vector<json>{Event("Show", "RewardedVideo", id), Event("RewardReceived", "RewardedVideo", id),
                           Event("Request", "RewardedVideo", id), Event("Loaded", "RewardedVideo", id)}));
    EXPECT_TRUE(Logged("[ads]RewardedVideo ad complete."));
    EXPECT_TRUE(Logged("[ads]RewardedVideo ad Succeed."));
    EXPECT_TRUE(Logged("[ads]RewardedVideo ad closed."));
    EXPECT_TRUE(Logged("[ads]RewardedVideo ad logged impression."));
}

TEST_F(AdNetworkFRewardedTest, AClickOnTheVideoIsReported) {
    AskRewarded(0);
    ASSERT_TRUE(WaitForFullScreen());
    ASSERT_TRUE(Screen().PressAd());
    Frames(3);
    // The video is still open at this point, so the click is reported when it happens and does not
    // wait for the close.
    EXPECT_EQ(CountOf(Event("Clicked", "RewardedVideo", adapter->rewardIds.at(AdPlacement::SkinReward)[0])),
              1u);
    EXPECT_TRUE(Logged("[ads]RewardedVideo ad clicked."));
}

TEST_F(AdNetworkFRewardedTest, IsRewardedVideoReadyWhileAnyObjectOfThePlacementIsValid) {
    EXPECT_TRUE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward));
    EXPECT_FALSE(adapter->IsRewardedVideoReady(AdPlacement::SkipReward));
    AskRewarded(1);
    ASSERT_TRUE(WaitForFullScreen());
    EXPECT_TRUE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward)) << "object 0 is still valid";
    AskRewarded(0);
    ASSERT_TRUE(WaitForOutcomes());
    // One result for two requests: the first video is still on screen and has no outcome yet, so
    // the single kFailed belongs to the second.
    EXPECT_EQ(Results(), std::vector<Outcome>{kFailed})
        << "never two full-screen ads: the second show is refused and handed on";
    EXPECT_TRUE(RewardedReady(0)) << "a show refused for the ad on screen keeps the object";
}

TEST_F(AdNetworkFTest, RewardedObjectsAreNotReadyBeforeTheyLoad) {
    OnDevice("android-phone");
    NetworkF(R"({"fill": 0})");
    Wake();
    Seconds(4.0);
    // Without this, the readiness check below could be false merely because no objects had been
    // made. It has to be false for objects that exist but got no fill.
    ASSERT_FALSE(adapter->rewards.empty());
    EXPECT_FALSE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward));
    EXPECT_TRUE(Logged("[ads]RewardedVideo ad failed to load with error: No fill"));
}

// --- Banners ---------------------------------------------------------------------------------------

struct BannerCase : testsupport::NamedCase {
    const char* device;
    // The index asked for; `usedIdx` is the slot that serves it. An index beyond the list is
    // lowered to the last entry: 5 becomes 1 on desktop with two banners, and 1 becomes 0 on
    // Android with one. Interstitials and rewarded videos fail in that case instead.
    int idIdx;
    size_t usedIdx;
};

class AdNetworkFBannerTest : public AdNetworkFTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdNetworkFBannerTest, ALoadedBannerIsFiftyPixelsHighAndSizesTheStripToItsFixedHeight) {
    const BannerCase& c = GetParam();
    OnDevice(c.device);
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1})");
    Wake();
    const std::string id = adapter->id_banners.at(c.usedIdx);
    const size_t before = AdEvents().size();
    AskBanner(c.idIdx);
    ASSERT_TRUE(WaitForOutcomes());
    // One entry means that the strip was resized once for this banner, to a height of 35. The
    // banner's own height is a separate value, checked below.
    EXPECT_EQ(layout.fixedHeightResets, std::vector<int>{35});
    const std::vector<services::BannerOnScreen> onScreen = Screen().Banners();
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0].unitId, id);
    // The 50 pixels are scaled by the screen's density, so at a scale of 3 the banner covers 150
    // screen pixels.
    EXPECT_FLOAT_EQ(onScreen[0].size.y, 50.0f * engine->GetScreen().DensityScale());
    // A banner has no Request event, unlike the full-screen kinds, and its Show follows directly
    // on its Loaded.
    EXPECT_EQ(EventsSince(before, id),
              (std::vector<json>{Event("Loaded", "Banner", id), Event("Show", "Banner", id)}));
    EXPECT_TRUE(Logged("[ads]ShowBanner-done:NetworkF_" + std::to_string(c.usedIdx)));
    EXPECT_TRUE(Logged("[ads]NetworkF ad view loaded."));
    // The list grows just as far as the slot in use: after serving slot 1 it has two entries,
    // after slot 0 one.
    ASSERT_EQ(adapter->banners.size(), c.usedIdx + 1);
    EXPECT_NE(adapter->banners[c.usedIdx], nullptr);

    ASSERT_TRUE(Screen().PressBanner(onScreen[0].id));
    Frames(3);
    EXPECT_EQ(CountOf(Event("Clicked", "Banner", id)), 1u);
    EXPECT_TRUE(Logged("[ads]Ad view clicked."));
    EXPECT_TRUE(Logged("[ads]Ad view logged impression."));
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, AdNetworkFBannerTest,
    ::testing::Values(BannerCase{{"AndroidSecondClampedToTheOnlyOne"}, "android-phone", 1, 0},
                      BannerCase{{"DesktopSecond"}, "desktop", 1, 1},
                      BannerCase{{"DesktopBeyondClampedToTheLast"}, "desktop", 5, 1}),
    testsupport::CaseName{});

TEST_F(AdNetworkFTest, ShowBannerTwiceReleasesTheFirstViewBeforeTheSecond) {
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1})");
    Wake();
    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_EQ(Screen().Banners().size(), 1u);
    // The id is copied now because the view is gone once the second request is made. It later
    // proves that the banner on screen is a new view.
    const uint64_t first = Screen().Banners()[0].id;
    AskBanner(1);
    Frames(2);
    EXPECT_TRUE(Screen().Banners().empty()) << "the first view went with the second's request";
    // The argument counts the outcomes since the start of the test, so 2 waits for the second
    // request on top of the first one's.
    ASSERT_TRUE(WaitForOutcomes(2));
    const std::vector<services::BannerOnScreen> onScreen = Screen().Banners();
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_NE(onScreen[0].id, first);
    EXPECT_EQ(onScreen[0].unitId, adapter->id_banners[1]);
    // A released view leaves an empty slot behind and is not erased, so the index of the second
    // banner stays the same.
    EXPECT_EQ(adapter->banners[0], nullptr);
    EXPECT_NE(adapter->banners[1], nullptr);
}

TEST_F(AdNetworkFTest, HideBannerReleasesEveryView) {
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1})");
    Wake();
    AskBanner(1);
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_EQ(Screen().Banners().size(), 1u);
    adapter->HideBanner();
    EXPECT_TRUE(Screen().Banners().empty());
    // all_of also holds for an empty list, so this accepts both cleared slots and a cleared list.
    EXPECT_TRUE(std::all_of(adapter->banners.begin(), adapter->banners.end(),
                            [](const auto& banner) { return banner == nullptr; }));
}

TEST_F(AdNetworkFTest, ABannerThatFailsToLoadIsLoggedAndStaysInItsSlot) {
    NetworkF(R"({"fill": 0, "latencySeconds": 0.1})");
    Wake();
    AskBanner(0);
    // A load without fill ends the request too, so there is an outcome to wait for even though no
    // banner appears.
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_TRUE(Logged("[ads]Ad view failed to load with error: No fill"));
    EXPECT_NE(adapter->banners[0], nullptr) << "released by the next ShowBanner or HideBanner";
}

// --- Faults of the network -------------------------------------------------------------------------

TEST_F(AdNetworkFTest, TheLateAnswerOfAReleasedBannerViewIsIgnoredAndItsRequestEndsWithoutABanner) {
    // The fault is set for the first banner's unit alone, so the second banner loads normally and
    // can serve its request.
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1, "units": {")" +
             std::string("527149830662018_527153406118725") + R"(": {"fault": "AnswersAfterDestroy"}}})");
    Wake();
    // The settings above name the unit by its literal id. If the adapter's first banner ever gets
    // another id, the fault would hit nothing, and this stops the test before it can pass for that
    // reason.
    ASSERT_EQ(adapter->id_banners[0], "527149830662018_527153406118725");
    Seconds(1.0);  // the SDK has started, so the first view's load is decided
    const auto first = AskBanner(0);
    // Five frames start the first load, but the second request has to come before its answer is
    // due, or there would be no pending load to release.
    Frames(5);
    AskBanner(1);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), (std::vector<Outcome>{kFailed, Served(F)})) << "released, then served";
    // This line proves that the late answer did arrive. Without it the checks below could pass
    // simply because the first view was never answered.
    EXPECT_GE(LinesWith("answered after it was destroyed (fault)"), 1u);
    EXPECT_TRUE(first->IsFinished()) << "ended by the release, not left waiting";
    EXPECT_EQ(layout.fixedHeightResets, std::vector<int>{35});
    ASSERT_EQ(Screen().Banners().size(), 1u);
    EXPECT_EQ(Screen().Banners()[0].unitId, adapter->id_banners[1]);
    EXPECT_EQ(CountOf(Event("Loaded", "Banner", adapter->id_banners[0])), 0u);
}

// The request is served only once the view is on screen; the events stay those of the load.
TEST_F(AdNetworkFTest, ABannerFillThatFailsToShowKeepsItsEventsAndHandsTheRequestOn) {
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1, "fault": "LoadedThenFailsToShow"})");
    Wake();
    const size_t before = AdEvents().size();
    // The fallback entry is needed here: a request with nothing behind it could only end as failed
    // and would not show that it moves on.
    RequestWithFallback(*adapter, AdType::Banner, 0, AdPlacement::Banner);
    Seconds(2.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{Served(FallbackNetwork(*adapter))});
    EXPECT_EQ(Fallback().calls.size(), 1u) << "the next entry is asked";
    const std::string id = adapter->id_banners[0];
    // Loaded and Show are both reported when the fill arrives, before it is known whether the view
    // gets on screen. The failure then adds FailedShow and takes neither of them back.
    EXPECT_EQ(EventsSince(before, id),
              (std::vector<json>{Event("Loaded", "Banner", id), Event("Show", "Banner", id),
                                 Event("FailedShow", "Banner", id)}));
    EXPECT_TRUE(Screen().Banners().empty());
}

TEST_F(AdNetworkFTest, OnDestroyReleasesEveryAdObject) {
    OnDevice("android-phone");
    NetworkF(R"({"fill": 1, "latencySeconds": 0.1})");
    Wake();
    // Android is used so that interstitials, rewarded videos and a banner are all held at once
    // when the adapter is destroyed.
    ASSERT_TRUE(
        RunUntil([this] { return !adapter->rewards.empty() && RewardedReady(1) && InterstitialReady(1); }));
    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_EQ(Screen().Banners().size(), 1u);
    adapter->OnDestroy();
    EXPECT_TRUE(Screen().Banners().empty());
    // OnDestroy invalidates the objects but has to leave them in the list, since `at` would throw
    // here on an emptied one.
    EXPECT_FALSE(InterstitialReady(0));
    EXPECT_FALSE(InterstitialReady(1));
    // Asked through the adapter and not through RewardedReady, because this call answers false for
    // a placement without objects, where RewardedReady would throw.
    EXPECT_FALSE(adapter->IsRewardedVideoReady(AdPlacement::SkinReward));
    EXPECT_TRUE(Logged("[ads]NetworkF adapter destroyed."));
}

}  // namespace
