// What every network adapter must do with the requests it is given, tried on the adapters of networks
// A, F and U alike over their stand-in SDKs. What only one network does is in that network's own tests.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ads/AdPrivacy.h"
#include "ads/networks/AdapterFixture.h"
#include "ads/networks/NetworkDriver.h"
#include "core/Consent.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/services/DeviceBridge.h"
#include "support/CaseName.h"

namespace {

using adaptertest::NetworkADriver;
using adaptertest::NetworkDriver;
using adaptertest::NetworkFDriver;
using adaptertest::NetworkUDriver;
using adaptertest::Outcome;
using KaloGame::AdPlacement;
using KaloGame::AdType;
using KaloGame::Advertiser;
using nlohmann::json;

// A network under test, with what sets it apart where the contract leaves a choice.
struct NetworkUnderTest : testsupport::NamedCase {
    Advertiser advertiser;
    // Its key in the ad network settings and its label in ad events.
    const char* key;
    const char* label;
    // Networks A and F address a unit by the entry's index, so an entry past their units is a failure and
    // a banner entry's index is clamped into them. Network U has one placement per kind, whatever the index.
    bool unitsByIndex;
    // Networks A and F learn at the show call whether the ad came up, and then load again what they found
    // not ready. Network U's SDK tells how a show went in a later finish, and a show loads nothing.
    bool answersShowsAtOnce;
    std::unique_ptr<NetworkDriver> (*driver)();
};

const NetworkUnderTest kA{{"NetworkA"}, Advertiser::NetworkA, "A", "neta", true, true, NetworkADriver};
const NetworkUnderTest kF{{"NetworkF"}, Advertiser::NetworkF, "F", "netf", true, true, NetworkFDriver};
const NetworkUnderTest kU{{"NetworkU"}, Advertiser::NetworkU, "U", "netu", false, false, NetworkUDriver};
const auto kNetworks = ::testing::Values(kA, kF, kU);

// A full-screen request: its type and placement and the index of its entry.
struct Kind : testsupport::NamedCase {
    AdType type;
    AdPlacement placement;
    int idIdx;

    // As ad events name the type.
    std::string EventType() const { return type == AdType::Interstitial ? "Interstitial" : "RewardedVideo"; }
    // The show operation, as the "-done" log line names it.
    std::string Operation() const {
        return type == AdType::Interstitial ? "ShowInterstitial" : "ShowRewardedVideo";
    }
};

Kind Interstitial(const char* name, int idIdx) {
    return {{name}, AdType::Interstitial, AdPlacement::Interstitial, idIdx};
}

Kind Rewarded(const char* name, AdPlacement placement, int idIdx) {
    return {{name}, AdType::RewardedVideo, placement, idIdx};
}

const Kind kInterstitial1 = Interstitial("Interstitial1", 1);
const Kind kSkinReward1 = Rewarded("SkinReward1", AdPlacement::SkinReward, 1);
// A rewarded placement without units of its own.
const Kind kSkipReward0 = Rewarded("SkipReward0", AdPlacement::SkipReward, 0);
const auto kKinds = ::testing::Values(kInterstitial1, kSkinReward1);

const NetworkUnderTest& NetworkOf(const NetworkUnderTest& network) {
    return network;
}

template <class... Cases>
const NetworkUnderTest& NetworkOf(const std::tuple<NetworkUnderTest, Cases...>& param) {
    return std::get<0>(param);
}

// Names a combined case after its parts: "NetworkA_Interstitial1".
struct JoinedNames {
    template <class... Cases>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<Cases...>>& info) const {
        return std::apply(
            [](const auto&... parts) {
                std::string name;
                ((name += (name.empty() ? "" : "_") + std::string(parts.name)), ...);
                return name;
            },
            info.param);
    }
};

// One network's adapter alone in the manager, on an Android phone (where every network has rewarded
// units), asked through a waterfall of its entry and then a fallback that serves.
template <class Param>
class ContractTest : public adaptertest::AdapterTest, public ::testing::WithParamInterface<Param> {
protected:
    ContractTest() { OnDevice("android-phone"); }

    void Configure(double fill, const std::string& extra = "") { ConfigureNetwork(network.key, fill, extra); }

    KaloGame::Ads& Wake() {
        return WakeWith([this] { return driver->Create(); });
    }

    std::shared_ptr<KaloGame::AdTask> Ask(AdType type, AdPlacement placement, int idIdx) {
        return RequestWithFallback(driver->Adapter(), type, idIdx, placement);
    }
    std::shared_ptr<KaloGame::AdTask> Ask(const Kind& kind) {
        return Ask(kind.type, kind.placement, kind.idIdx);
    }
    std::shared_ptr<KaloGame::AdTask> AskBanner(int idIdx) {
        return Ask(AdType::Banner, AdPlacement::Banner, idIdx);
    }

    // A banner shows only once the network is ready for it.
    void PrepareBanner() {
        driver->PrepareBanner();
        Seconds(1.0);
    }

    bool Ready(const Kind& kind) const { return driver->Ready(kind.placement, kind.idIdx); }
    std::string UnitOf(const Kind& kind) const { return driver->Unit(kind.placement, kind.idIdx); }

    Outcome ServedHere(bool isRewarded = false) const { return Served(network.advertiser, isRewarded); }
    Outcome HandedOn() { return Served(FallbackNetwork(driver->Adapter())); }

    json Event(const std::string& action, const std::string& adType, const std::string& unit) const {
        return AdEvent(action, adType, network.label, unit);
    }
    // "[ads]ShowBanner-done:NetworkA_1"
    std::string DoneLine(const std::string& operation, int idIdx) const {
        return "[ads]" + operation + "-done:" + network.name + "_" + std::to_string(idIdx);
    }

    // The trace's answer of the request's own entry, the first of its walk.
    static json OwnAnswer(const std::string& outcome, const std::string& unit,
                          const std::string& message = "") {
        return {{"outcome", outcome}, {"unit", unit}, {"message", message}};
    }
    // The positions of the trace's impressions so far, each with its network.
    static std::vector<std::pair<int, std::string>> Impressions() {
        std::vector<std::pair<int, std::string>> shown;
        for (const json& impression : TraceOf("impression")) {
            shown.emplace_back(impression.value("position", 0), impression.value("network", ""));
        }
        return shown;
    }

    const NetworkUnderTest& network = NetworkOf(this->GetParam());
    std::unique_ptr<NetworkDriver> driver = network.driver();
};

class AdapterContractTest : public ContractTest<NetworkUnderTest> {};

// Start-up

TEST_P(AdapterContractTest, StartUpLoadsInterstitialsAtOnceAndRewardedVideosAfterARandomWait) {
    std::set<long> waitsInFrames;
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        OnDevice("android-phone");
        Configure(1.0);
        engine::Random::Seed(seed);
        const float drawn = engine::Random::Range(1.0f, 2.5f);
        engine::Random::Seed(seed);
        Wake();
        const double woke = engine->Time().Time();
        EXPECT_TRUE(driver->LoadsBegun(AdPlacement::Interstitial));
        EXPECT_FALSE(driver->LoadsBegun(AdPlacement::SkinReward));

        ASSERT_TRUE(RunUntil([this] { return driver->LoadsBegun(AdPlacement::SkinReward); }));
        const double waited = engine->Time().Time() - woke;
        EXPECT_GE(waited, 1.0 - 1e-6);
        EXPECT_LE(waited, 2.5 + kFrame + 1e-6);
        EXPECT_NEAR(waited, drawn, kFrame + 1e-6) << "seed " << seed;
        waitsInFrames.insert(std::lround(waited / kFrame));
    }
    EXPECT_GT(waitsInFrames.size(), 1u) << "the wait is random";
}

// Full-screen ads that show

TEST_P(AdapterContractTest, EveryShowOfAnInterstitialPutsItsUnitOnScreenAndCompletesOnItsClose) {
    Configure(1.0);
    Wake();
    const std::string unit = UnitOf(kInterstitial1);
    constexpr size_t kShows = 3;
    for (size_t shown = 1; shown <= kShows; ++shown) {
        ASSERT_TRUE(RunUntil([this] { return Ready(kInterstitial1); })) << "loaded again after every close";
        Ask(kInterstitial1);
        ASSERT_TRUE(WaitForFullScreen());
        EXPECT_EQ(Screen().FullScreen()->unitId, unit);
        Seconds(0.2);
        EXPECT_EQ(outcomes.size(), shown - 1) << "the close completes the request";
        CloseFullScreen();
        ASSERT_TRUE(WaitForOutcomes(shown));
    }
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>(kShows, ServedHere()));
    EXPECT_EQ(CountOf(Event("Show", "Interstitial", unit)), kShows);
    EXPECT_EQ(LinesWith(DoneLine(kInterstitial1.Operation(), 1)), kShows);
    EXPECT_TRUE(RunUntil([this] { return Ready(kInterstitial1); }));
}

struct Ending : testsupport::NamedCase {
    bool watchToEnd;
};

class AdapterContractRewardTest : public ContractTest<std::tuple<NetworkUnderTest, Ending>> {};

TEST_P(AdapterContractRewardTest, ARewardedVideoEarnsTheRewardOnlyWhenWatchedToItsEnd) {
    const bool watched = std::get<1>(GetParam()).watchToEnd;
    Configure(1.0);
    Wake();
    EXPECT_FALSE(driver->Adapter().IsRewardedVideoReady(AdPlacement::SkinReward));
    ASSERT_TRUE(RunUntil([this] { return Ready(kSkinReward1); }));
    EXPECT_TRUE(driver->Adapter().IsRewardedVideoReady(AdPlacement::SkinReward));
    const std::string unit = UnitOf(kSkinReward1);

    Ask(kSkinReward1);
    ASSERT_TRUE(WaitForFullScreen());
    EXPECT_EQ(Screen().FullScreen()->unitId, unit);
    EXPECT_TRUE(Logged(DoneLine(kSkinReward1.Operation(), 1)));
    CloseFullScreen(watched);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(2.0);

    EXPECT_EQ(Results(), std::vector<Outcome>{ServedHere(watched)});
    EXPECT_EQ(CountOf(Event("RewardReceived", "RewardedVideo", unit)), watched ? 1u : 0u);
    EXPECT_EQ(CountOf(Event("Show", "RewardedVideo", unit)), 1u);
    EXPECT_TRUE(RunUntil([this] { return Ready(kSkinReward1); })) << "loaded again after its close";
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractRewardTest,
                         ::testing::Combine(kNetworks, ::testing::Values(Ending{{"WatchedToItsEnd"}, true},
                                                                         Ending{{"ClosedEarly"}, false})),
                         JoinedNames());

TEST_P(AdapterContractTest, ARewardedRequestWhileAnInterstitialShowsIsHandedOnAndTheInterstitialCompletes) {
    Configure(1.0);
    Wake();
    ASSERT_TRUE(RunUntil([this] { return Ready(kInterstitial1) && Ready(kSkinReward1); }));
    Ask(kInterstitial1);
    ASSERT_TRUE(WaitForFullScreen());

    Ask(kSkinReward1);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()});
    ASSERT_NE(Screen().FullScreen(), nullptr);
    EXPECT_EQ(Screen().FullScreen()->unitId, UnitOf(kInterstitial1));

    CloseFullScreen();
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_EQ(Results(), (std::vector<Outcome>{HandedOn(), ServedHere()}));
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

// Full-screen ads that do not show

class AdapterContractKindTest : public ContractTest<std::tuple<NetworkUnderTest, Kind>> {
protected:
    const Kind& kind = std::get<1>(GetParam());
};

TEST_P(AdapterContractKindTest, AnAdThatLoadedButFailsToShowHandsTheRequestOnAndLoadsAgain) {
    Configure(1.0, R"(, "fault": "LoadedThenFailsToShow")");
    Wake();
    ASSERT_TRUE(RunUntil([this] { return Ready(kind); }));
    const std::string unit = UnitOf(kind);

    Ask(kind);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()});
    EXPECT_EQ(Fallback().calls.size(), 1u);
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    const bool atOnce = network.answersShowsAtOnce;
    EXPECT_EQ(CountOf(Event("FailedShow", kind.EventType(), unit)), atOnce ? 1u : 0u);
    EXPECT_EQ(CountOf(Event("Show", kind.EventType(), unit)), atOnce ? 0u : 1u);
    EXPECT_EQ(Logged(DoneLine(kind.Operation(), kind.idIdx)), !atOnce);
    EXPECT_TRUE(RunUntil([this] { return Ready(kind); })) << "loaded again";
}

// The trace has the fill, and the impression only from the SDK's word that the ad opened.
TEST_P(AdapterContractKindTest, TheTraceCountsAnImpressionOnlyOnceTheSdkHasTheAdOnScreen) {
    Configure(1.0);
    Wake();
    ASSERT_TRUE(RunUntil([this] { return Ready(kind); }));
    const std::string unit = UnitOf(kind);

    Ask(kind);
    ASSERT_TRUE(RunUntil([] { return !TraceOf("impression").empty(); }));
    EXPECT_NE(Screen().FullScreen(), nullptr);
    EXPECT_EQ(TracedAnswer(1), OwnAnswer("filled", unit));
    CloseFullScreen(true);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{ServedHere(kind.type == AdType::RewardedVideo)});
    EXPECT_EQ(Impressions(), (std::vector<std::pair<int, std::string>>{{1, network.name}}));
    EXPECT_EQ(TraceOf("reward").size(), kind.type == AdType::RewardedVideo ? 1u : 0u);
    const std::vector<json> ends = TraceOf("end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].value("served", false), true);
    EXPECT_EQ(ends[0].value("position", 0), 1);
}

// Every network writes its "Show" event or fails at once; either way the trace has a failure with a
// message and no impression.
TEST_P(AdapterContractKindTest, AFillThatFailsToShowIsTracedAsAFailureWithoutAnImpression) {
    Configure(1.0, R"(, "fault": "LoadedThenFailsToShow")");
    Wake();
    ASSERT_TRUE(RunUntil([this] { return Ready(kind); }));

    Ask(kind);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(2.0);
    const json answer = TracedAnswer(1);
    EXPECT_EQ(answer.value("outcome", ""), "failed");
    EXPECT_EQ(answer.value("unit", ""), UnitOf(kind));
    EXPECT_NE(answer.value("message", ""), "");
    EXPECT_EQ(Impressions(), (std::vector<std::pair<int, std::string>>{}));
    EXPECT_TRUE(TraceOf("reward").empty());
}

TEST_P(AdapterContractKindTest, ALoadAnsweredTwiceStillPlaysOneAdWithOneOutcome) {
    Configure(1.0, R"(, "fault": "AnswersTwice")");
    Wake();
    ASSERT_TRUE(RunUntil([this] { return Ready(kind); }));
    Frames(3);
    const bool rewarded = kind.type == AdType::RewardedVideo;
    const std::string unit = UnitOf(kind);

    Ask(kind);
    ASSERT_TRUE(WaitForFullScreen());
    CloseFullScreen(rewarded);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{ServedHere(rewarded)});
    EXPECT_EQ(CountOf(Event("Show", kind.EventType(), unit)), 1u);
    EXPECT_EQ(CountOf(Event("RewardReceived", kind.EventType(), unit)), rewarded ? 1u : 0u);
    EXPECT_EQ(Screen().FullScreen(), nullptr);
}

// The skin offer's use button pressed twice while the waterfall walk still runs: the second request, to a
// unit that is loaded too, cannot show over the first one's ad.
TEST_P(AdapterContractKindTest, ASecondRequestWhileTheFirstOnesAdIsOnScreenLeavesThatAdItsOwnRequest) {
    Configure(1.0);
    Wake();
    constexpr int kOtherUnit = 0;
    ASSERT_TRUE(RunUntil([this] { return Ready(kind) && driver->Ready(kind.placement, kOtherUnit); }));
    const bool rewarded = kind.type == AdType::RewardedVideo;
    const std::string unit = UnitOf(kind);

    const auto first = Ask(kind);
    const auto second = Ask(kind.type, kind.placement, kOtherUnit);
    ASSERT_TRUE(WaitForFullScreen());
    EXPECT_EQ(Screen().FullScreen()->unitId, unit);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_TRUE(second->IsFinished());
    EXPECT_FALSE(first->IsFinished());
    CloseFullScreen(rewarded);
    ASSERT_TRUE(WaitForOutcomes(2));
    Seconds(1.0);

    EXPECT_TRUE(first->IsFinished());
    EXPECT_EQ(Results(), (std::vector<Outcome>{HandedOn(), ServedHere(rewarded)}));
    EXPECT_TRUE(fallbacks.front()->calls.empty()) << "the first request was served where it showed";
    EXPECT_EQ(CountOf(Event("RewardReceived", kind.EventType(), unit)), rewarded ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractKindTest, ::testing::Combine(kNetworks, kKinds),
                         JoinedNames());

// Whatever keeps an ad from ever becoming ready.
struct Starving : testsupport::NamedCase {
    double fill;
    const char* settings;
};

class AdapterContractStarvedTest : public ContractTest<std::tuple<NetworkUnderTest, Starving, Kind>> {};

TEST_P(AdapterContractStarvedTest, AFullScreenRequestIsHandedOnOnceWhenItsAdNeverBecomesReady) {
    const auto& [net, starving, kind] = GetParam();
    Configure(starving.fill, starving.settings);
    Wake();
    Seconds(4.0);

    Ask(kind);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()});
    EXPECT_EQ(Fallback().calls.size(), 1u);
    const std::string unit = kind.placement == AdPlacement::SkipReward ? "" : UnitOf(kind);
    EXPECT_EQ(CountOf(Event("FailedShow", kind.EventType(), unit)), 1u);
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_EQ(TracedAnswer(1).value("outcome", ""), "not ready");
    EXPECT_TRUE(Impressions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdapterContractStarvedTest,
    ::testing::Combine(
        kNetworks,
        ::testing::Values(Starving{{"NoFill"}, 0.0, ""},
                          Starving{{"NeverAnswers"}, 1.0, R"(, "fault": "NeverAnswers")"},
                          Starving{{"AnswersAfterDestroy"}, 1.0, R"(, "fault": "AnswersAfterDestroy")"},
                          Starving{{"StartNeverCompletes"}, 1.0, R"(, "startNeverCompletes": true)"}),
        ::testing::Values(kInterstitial1, kSkinReward1, kSkipReward0)),
    JoinedNames());

// Full-screen loads with a deadline of 2 s, and their retries after failures waiting from `retryFirst`
// seconds on, twice as long each time, up to `retryMost`.
class AdapterContractLoadTimingTest : public ContractTest<std::tuple<NetworkUnderTest, Kind>> {
protected:
    void ConfigureTimed(const std::string& settings, int retryFirst, int retryMost) {
        ConfigureNetworks(
            R"({"screen": {"interstitialCloseSeconds": 0.5, "videoSeconds": 2, "videoCloseSeconds": 0.5},
                "mediation": {"fullScreenLoadTimeoutSeconds": 2, "retryFactor": 2, "retryFirstSeconds": )" +
            std::to_string(retryFirst) + R"(, "retryMostSeconds": )" + std::to_string(retryMost) +
            R"(}, "networks": {")" + network.key + R"(": {"startSeconds": 0.1, )" + settings + "}}}");
    }

    size_t TimeoutsOf(const std::string& unit) const {
        return LinesWith("load of \"" + unit + "\" timed out after 2 s: counted as failed");
    }

    // The waits before the retries of `unit`'s loads, in seconds, as the log says them.
    std::vector<std::string> RetryWaits(const std::string& unit) const {
        const std::string text = "load of \"" + unit + "\" failed: asked again in ";
        std::vector<std::string> waits;
        for (const std::string& line : log->TextsAt(engine::LogLevel::Info)) {
            if (const size_t at = line.find(text); at != std::string::npos) {
                const std::string rest = line.substr(at + text.size());
                waits.push_back(rest.substr(0, rest.find(' ')));
            }
        }
        return waits;
    }

    const Kind& kind = std::get<1>(GetParam());
};

TEST_P(AdapterContractLoadTimingTest, ALoadNeverAnsweredTimesOutCountsAsFailedAndIsAskedAgainAfterTheWait) {
    ConfigureTimed(R"("fill": 1, "latencySeconds": 0.1, "fault": "NeverAnswers")", 1, 60);
    Wake();
    const std::string unit = UnitOf(kind);
    ASSERT_TRUE(RunUntil([&] { return TimeoutsOf(unit) == 1; }, 6.0));
    EXPECT_EQ(RetryWaits(unit), std::vector<std::string>{"1"});
    EXPECT_FALSE(Ready(kind));

    // The wait of 1 s, then the next load's 2 s.
    Seconds(2.9);
    EXPECT_EQ(TimeoutsOf(unit), 1u);
    Seconds(0.2);
    EXPECT_EQ(TimeoutsOf(unit), 2u) << "asked again after the wait, and timed out again";
    EXPECT_EQ(RetryWaits(unit), (std::vector<std::string>{"1", "2"}));
}

TEST_P(AdapterContractLoadTimingTest, AFillThatComesAfterItsLoadTimedOutIsNotShown) {
    ConfigureTimed(R"("fill": 1, "latencySeconds": 6)", 60, 60);
    Wake();
    const std::string unit = UnitOf(kind);
    ASSERT_TRUE(RunUntil([&] { return TimeoutsOf(unit) == 1; }, 6.0));
    // Every load has answered by now, 6 to 9 s after it began.
    Seconds(7.0);

    Ask(kind);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()});
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_EQ(CountOf(Event("Show", kind.EventType(), unit)), 0u);
    if (kind.type == AdType::RewardedVideo) {
        EXPECT_FALSE(driver->Adapter().IsRewardedVideoReady(kind.placement));
    }
}

// A show that finds nothing ready asks for nothing while the network's load or its retry is pending.
TEST_P(AdapterContractLoadTimingTest, AShowThatFindsItsAdNotLoadedDoesNotAskTheNetworkAgain) {
    ConfigureTimed(R"("fill": 0, "latencySeconds": 0.1)", 60, 60);
    Wake();
    Seconds(4.0);
    const std::string failedLoad = "\"" + UnitOf(kind) + "\" failed to load";
    const size_t loads = LinesWith(failedLoad);
    ASSERT_GE(loads, 1u) << "start-up asked for it";

    Ask(kind);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()});
    EXPECT_EQ(LinesWith(failedLoad), loads);
}

TEST_P(AdapterContractLoadTimingTest, RetriesAfterRepeatedNoFillWaitLongerUpToTheCapAndAFillStartsThemOver) {
    ConfigureTimed(R"("fill": 0, "latencySeconds": 0.1, "countries": {"FR": {"fill": 1}})", 1, 4);
    services::DeviceBridge::Instance().SetCountryOverride("US");
    Wake();
    const std::string unit = UnitOf(kind);
    ASSERT_TRUE(RunUntil([&] { return RetryWaits(unit).size() >= 5; }, 40.0));
    EXPECT_EQ(RetryWaits(unit), (std::vector<std::string>{"1", "2", "4", "4", "4"}));

    services::DeviceBridge::Instance().SetCountryOverride("FR");
    ASSERT_TRUE(RunUntil([this] { return Ready(kind); }, 20.0));
    services::DeviceBridge::Instance().SetCountryOverride("US");
    const size_t waits = RetryWaits(unit).size();
    Ask(kind);
    ASSERT_TRUE(WaitForFullScreen());
    CloseFullScreen(kind.type == AdType::RewardedVideo);
    ASSERT_TRUE(RunUntil([&] { return RetryWaits(unit).size() > waits; }, 20.0));
    EXPECT_EQ(RetryWaits(unit).back(), "1") << "the fill started the waits over";
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractLoadTimingTest, ::testing::Combine(kNetworks, kKinds),
                         JoinedNames());

class AdapterContractNoUnitTest : public ContractTest<std::tuple<NetworkUnderTest, Kind>> {};

// Networks A and F answer an entry they have no unit for as a failure; network U shows its one placement
// of the kind.
TEST_P(AdapterContractNoUnitTest, AnEntryWithoutAUnitOfItsOwnNeverStopsTheRequest) {
    const auto& [net, kind] = GetParam();
    Configure(1.0);
    Wake();
    Seconds(4.0);
    const size_t before = AdEvents().size();

    Ask(kind);
    if (net.unitsByIndex) {
        ASSERT_TRUE(WaitForOutcomes());
        EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()});
        EXPECT_EQ(EventsSince(before), std::vector<json>{Event("FailedShow", kind.EventType(), "")});
        EXPECT_EQ(Screen().FullScreen(), nullptr);
        EXPECT_EQ(TracedAnswer(1), OwnAnswer("not ready", ""));
        return;
    }
    const AdPlacement own = kind.type == AdType::RewardedVideo ? AdPlacement::SkinReward : kind.placement;
    ASSERT_TRUE(WaitForFullScreen());
    EXPECT_EQ(Screen().FullScreen()->unitId, driver->Unit(own, 0));
    EXPECT_TRUE(Logged(DoneLine(kind.Operation(), kind.idIdx)));
    // The events name the entry's placement, which for one without units is none.
    const std::string named = kind.placement == AdPlacement::SkipReward ? "" : driver->Unit(own, 0);
    EXPECT_EQ(EventsSince(before), std::vector<json>{Event("Show", kind.EventType(), named)});
    CloseFullScreen();
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(Results(), std::vector<Outcome>{ServedHere()});
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdapterContractNoUnitTest,
    ::testing::Combine(kNetworks,
                       ::testing::Values(Interstitial("Interstitial2", 2), Interstitial("Interstitial7", 7),
                                         Interstitial("InterstitialMinus1", -1),
                                         Rewarded("SkinReward2", AdPlacement::SkinReward, 2),
                                         Rewarded("SkinRewardMinus1", AdPlacement::SkinReward, -1),
                                         kSkipReward0)),
    JoinedNames());

// Banners

struct BannerEntry : testsupport::NamedCase {
    int idIdx;
    const char* settings;
};

class AdapterContractBannerTest : public ContractTest<std::tuple<NetworkUnderTest, BannerEntry>> {};

TEST_P(AdapterContractBannerTest, ABannerShowsAtTheBottomSizesTheStripAndServesItsRequestOnce) {
    const auto& [net, entry] = GetParam();
    Configure(1.0, entry.settings);
    Wake();
    PrepareBanner();

    AskBanner(entry.idIdx);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    const int last = static_cast<int>(driver->BannerUnits()) - 1;
    const int shown = net.unitsByIndex ? std::clamp(entry.idIdx, 0, last) : entry.idIdx;
    const std::string unit = driver->Unit(AdPlacement::Banner, shown);
    EXPECT_EQ(Results(), std::vector<Outcome>{ServedHere()});
    const std::vector<services::BannerOnScreen> banners = Screen().Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].unitId, unit);
    EXPECT_EQ(banners[0].edge, services::BannerEdge::Bottom);
    EXPECT_EQ(CountOf(Event("Show", "Banner", unit)), 1u);
    EXPECT_TRUE(Logged(DoneLine("ShowBanner", shown)));
    EXPECT_EQ(layout.Sizings(), 1u);
    EXPECT_EQ(TracedAnswer(1), OwnAnswer("filled", unit));
    EXPECT_EQ(Impressions(), (std::vector<std::pair<int, std::string>>{{1, net.name}}));
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdapterContractBannerTest,
    ::testing::Combine(
        kNetworks, ::testing::Values(BannerEntry{{"First"}, 0, ""}, BannerEntry{{"PastTheUnits"}, 5, ""},
                                     BannerEntry{{"Negative"}, -3, ""},
                                     BannerEntry{{"LoadAnsweredTwice"}, 0, R"(, "fault": "AnswersTwice")"})),
    JoinedNames());

struct BannerFailure : testsupport::NamedCase {
    const char* settings;
};

class AdapterContractBannerFailureTest : public ContractTest<std::tuple<NetworkUnderTest, BannerFailure>> {};

TEST_P(AdapterContractBannerFailureTest, ABannerThatFailsToLoadHandsItsRequestOnOnce) {
    Configure(0.0, std::get<1>(GetParam()).settings);
    Wake();
    PrepareBanner();

    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()});
    EXPECT_EQ(Fallback().calls.size(), 1u) << "no entry passed over";
    EXPECT_EQ(CountOf(Event("FailedShow", "Banner", driver->Unit(AdPlacement::Banner, 0))), 1u);
    EXPECT_TRUE(Screen().Banners().empty());
    EXPECT_EQ(layout.Sizings(), 0u);
    // Networks A and F load their banner at the show and hear of the missing fill; U's SDK has none ready.
    EXPECT_EQ(TracedAnswer(1), OwnAnswer(network.answersShowsAtOnce ? "no fill" : "not ready",
                                         driver->Unit(AdPlacement::Banner, 0)));
    EXPECT_TRUE(Impressions().empty());
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractBannerFailureTest,
                         ::testing::Combine(kNetworks,
                                            ::testing::Values(BannerFailure{{"NoFill"}, ""},
                                                              BannerFailure{{"NoFillAnsweredTwice"},
                                                                            R"(, "fault": "AnswersTwice")"})),
                         JoinedNames());

// What a network does with a banner fill that fails to show: network A's views have no event for it, so
// the fault passes them by and the fill shows; network F tells it in a failure after the load, network U
// in the finish, and the request moves on.
struct FillThatFailsToShow : testsupport::NamedCase {
    bool shows;
};

class AdapterContractBannerShowFailureTest
    : public ContractTest<std::tuple<NetworkUnderTest, FillThatFailsToShow>> {};

TEST_P(AdapterContractBannerShowFailureTest, ABannerCountedAsServedIsOnScreen) {
    const bool shows = std::get<1>(GetParam()).shows;
    Configure(1.0, R"(, "fault": "LoadedThenFailsToShow")");
    Wake();
    PrepareBanner();

    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    Seconds(1.0);
    EXPECT_EQ(Results(), std::vector<Outcome>{shows ? ServedHere() : HandedOn()});
    EXPECT_EQ(Screen().Banners().size(), shows ? 1u : 0u);
    EXPECT_EQ(Fallback().calls.size(), shows ? 0u : 1u);
    const std::string unit = driver->Unit(AdPlacement::Banner, 0);
    if (shows) {
        EXPECT_EQ(CountOf(Event("Show", "Banner", unit)), 1u);
    }
    const json answer = TracedAnswer(1);
    EXPECT_EQ(answer.value("outcome", ""), shows ? "filled" : "failed");
    EXPECT_EQ(answer.value("unit", ""), unit);
    EXPECT_EQ(answer.value("message", "").empty(), shows);
    EXPECT_EQ(Impressions().size(), shows ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractBannerShowFailureTest,
                         ::testing::Values(std::make_tuple(kA, FillThatFailsToShow{{"Shows"}, true}),
                                           std::make_tuple(kF, FillThatFailsToShow{{"HandsOn"}, false}),
                                           std::make_tuple(kU, FillThatFailsToShow{{"HandsOn"}, false})),
                         JoinedNames());

// Networks A and F load a banner at the show call; network U shows its SDK's banner at once.
class AdapterContractBannerLoadTest : public ContractTest<NetworkUnderTest> {};

// The keeper stopping takes the banner down while a load is on its way.
TEST_P(AdapterContractBannerLoadTest, HideBannerWhileALoadIsOnItsWayShowsNothingAndEndsTheRequest) {
    Configure(1.0);
    Wake();
    PrepareBanner();
    AskBanner(0);
    Frames(2);
    ASSERT_TRUE(outcomes.empty()) << "the load is on its way";

    driver->Adapter().HideBanner();
    // Watched frame by frame: the fault showed the banner for two frames only.
    size_t framesShown = 0;
    for (long frame = 0; frame < std::lround(3.0 / kFrame); ++frame) {
        Frames(1);
        framesShown += Screen().Banners().empty() ? 0u : 1u;
    }
    EXPECT_EQ(framesShown, 0u);
    EXPECT_EQ(Results(), std::vector<Outcome>{kFailed});
    EXPECT_TRUE(Fallback().calls.empty()) << "no later entry puts a banner up";
    EXPECT_EQ(CountOf(Event("Show", "Banner", driver->Unit(AdPlacement::Banner, 0))), 0u);
    EXPECT_EQ(layout.Sizings(), 0u);
    EXPECT_EQ(TracedAnswer(1).value("outcome", ""), "failed");
    EXPECT_EQ(TracedAnswer(1).value("unit", ""), driver->Unit(AdPlacement::Banner, 0));
    EXPECT_TRUE(Impressions().empty());
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractBannerLoadTest, ::testing::Values(kA, kF),
                         testsupport::CaseName());

// A banner load the request waits on, answered late or never: at the timeout (10 s by default) the
// request moves on, and a fill that comes later is dropped. Network U shows its SDK's banner at once and
// hands on when it is not ready, so no request of it waits on a load.
struct LateBannerLoad : testsupport::NamedCase {
    const char* settings;
    // Seconds after the timeout by which a late answer has surely come.
    double answeredWithin;
};

class AdapterContractBannerTimeoutTest : public ContractTest<std::tuple<NetworkUnderTest, LateBannerLoad>> {};

TEST_P(AdapterContractBannerTimeoutTest, ABannerLoadNotAnsweredInTimeFailsTheEntryAndALateFillIsDropped) {
    const LateBannerLoad& late = std::get<1>(GetParam());
    Configure(1.0, late.settings);
    Wake();
    PrepareBanner();
    const std::string unit = driver->Unit(AdPlacement::Banner, 0);

    AskBanner(0);
    Seconds(9.8);
    EXPECT_TRUE(outcomes.empty()) << "the load still has time";
    Seconds(0.4);
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()}) << "handed on at the timeout";
    EXPECT_EQ(Fallback().calls.size(), 1u);
    EXPECT_EQ(LinesWith(network.name + std::string(" Banner load of \"") + unit + "\" timed out after 10 s"),
              1u);

    Seconds(late.answeredWithin);
    EXPECT_EQ(Results(), std::vector<Outcome>{HandedOn()}) << "no second completion";
    EXPECT_TRUE(Screen().Banners().empty());
    EXPECT_EQ(CountOf(Event("Show", "Banner", unit)), 0u);
    EXPECT_EQ(layout.Sizings(), 0u);
    EXPECT_EQ(TracedAnswer(1), OwnAnswer("timed out", unit)) << "a late fill is no second answer";
    EXPECT_TRUE(Impressions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdapterContractBannerTimeoutTest,
    ::testing::Combine(
        ::testing::Values(kA, kF),
        ::testing::Values(LateBannerLoad{{"NeverAnswered"}, R"(, "fault": "NeverAnswers")", 5.0},
                          LateBannerLoad{{"AnsweredLate"}, R"(, "latencySeconds": 11)", 7.0})),
    JoinedNames());

TEST_P(AdapterContractTest, HideBannerTakesTheBannerOffAndTheNextRequestShowsItAgain) {
    Configure(1.0);
    Wake();
    PrepareBanner();
    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    ASSERT_EQ(Screen().Banners().size(), 1u);

    driver->Adapter().HideBanner();
    EXPECT_TRUE(Screen().Banners().empty());
    Seconds(1.0);
    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_EQ(Results(), (std::vector<Outcome>{ServedHere(), ServedHere()}));
    EXPECT_EQ(Screen().Banners().size(), 1u);
}

TEST_P(AdapterContractTest, WithoutABannerStripTheBannerStillShows) {
    Configure(1.0);
    Wake().UIBannerSource = [] { return nullptr; };
    PrepareBanner();
    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(Results(), std::vector<Outcome>{ServedHere()});
    EXPECT_EQ(Screen().Banners().size(), 1u);
    EXPECT_EQ(layout.Sizings(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractTest, kNetworks, testsupport::CaseName());

// Privacy signals

using KaloGame::ConsentChoice;
using KaloGame::ConsentRegion;

// Settings under which only a personalised request to a network ready for consent fills.
constexpr const char* kFillsOnlyPersonalised = R"(, "nonPersonalisedFill": 0)";
constexpr const char* kNotReadyForConsent = R"(, "consentReady": false)";

struct PrivacyCase : testsupport::NamedCase {
    ConsentRegion region;
    ConsentChoice choice;
    bool childDirected;
    const char* settings;
    bool personalised;
    bool servedHere;
    // The traced answer of the network's entry when the network is skipped, else empty.
    const char* skippedMessage;
};

// One network's adapter with the player's consent and the "child_directed" tuning set before it wakes.
template <class Param>
class PrivacyContractTest : public ContractTest<Param> {
protected:
    void Privacy(ConsentRegion region, ConsentChoice choice, bool childDirected) {
        services::AnalyticsSettings settings;
        settings.remoteConfigDelaySeconds = 0.0;
        settings.defaultTuning = this->dataFolder.Write(
            "tuning.json", std::string(R"({"child_directed": ")") + (childDirected ? "1" : "0") + "\"}");
        this->StartAnalytics(settings);
        this->Frames(1);
        KaloGame::Consent::Instance().Configure(region, this->engine->GetPreferences(), 1);
        Answer(choice);
    }
    static void Answer(ConsentChoice choice) {
        if (choice != ConsentChoice::Unanswered) {
            KaloGame::Consent::Instance().Answer(choice, "2027-01-04T12:00:00Z");
        }
    }
    const services::AdPrivacySignals& Told() const {
        return services::AdNetworkSimulator::Of(KaloGame::SdkNetworkOf(this->network.advertiser)).Privacy();
    }
    // Whether each walk so far was personalised, in order.
    static std::vector<bool> WalksPersonalised() {
        std::vector<bool> walks;
        for (const json& walk : adaptertest::AdapterTest::TraceOf("walk")) {
            walks.push_back(walk.at("personalised").get<bool>());
        }
        return walks;
    }
};

class AdapterContractPrivacyTest : public PrivacyContractTest<std::tuple<NetworkUnderTest, PrivacyCase>> {};

TEST_P(AdapterContractPrivacyTest, TheNetworkHearsTheConsentBeforeItsFirstRequestAndServesByIt) {
    const PrivacyCase& privacy = std::get<1>(GetParam());
    Privacy(privacy.region, privacy.choice, privacy.childDirected);
    Configure(1.0, privacy.settings);
    Wake();
    EXPECT_EQ(Told().Personalised(), privacy.personalised) << "told at the start, before any load";
    EXPECT_EQ(Told().rulesApply, privacy.region == ConsentRegion::OptIn);
    EXPECT_EQ(Told().childDirected, privacy.childDirected);
    PrepareBanner();

    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(Results(), std::vector<Outcome>{privacy.servedHere ? ServedHere() : HandedOn()});
    EXPECT_EQ(WalksPersonalised(), std::vector<bool>{privacy.personalised});
    if (std::string(privacy.skippedMessage).empty()) {
        EXPECT_NE(TracedAnswer(1).value("unit", ""), "") << "the network was asked";
    } else {
        EXPECT_EQ(TracedAnswer(1), OwnAnswer("not ready", "", privacy.skippedMessage));
        EXPECT_EQ(CountOf(Event("Show", "Banner", driver->Unit(AdPlacement::Banner, 0))), 0u);
    }
}

constexpr const char* kSkipped = "skipped: the network is not ready for the consent rules";
constexpr const char* kBoth = R"(, "nonPersonalisedFill": 0, "consentReady": false)";

INSTANTIATE_TEST_SUITE_P(
    Networks, AdapterContractPrivacyTest,
    ::testing::Combine(
        kNetworks,
        ::testing::Values(
            PrivacyCase{
                {"Accepted"}, ConsentRegion::OptIn, ConsentChoice::Accepted, false, kBoth, true, true, ""},
            PrivacyCase{{"RejectedFillsLess"},
                        ConsentRegion::OptIn,
                        ConsentChoice::Rejected,
                        false,
                        kFillsOnlyPersonalised,
                        false,
                        false,
                        ""},
            PrivacyCase{{"RejectedNotReadySkipped"},
                        ConsentRegion::OptIn,
                        ConsentChoice::Rejected,
                        false,
                        kNotReadyForConsent,
                        false,
                        false,
                        kSkipped},
            PrivacyCase{
                {"NoRules"}, ConsentRegion::None, ConsentChoice::Unanswered, false, kBoth, true, true, ""},
            PrivacyCase{{"UsNotObjected"},
                        ConsentRegion::OptOut,
                        ConsentChoice::Unanswered,
                        false,
                        kBoth,
                        true,
                        true,
                        ""},
            PrivacyCase{{"ChildDirectedWithoutRules"},
                        ConsentRegion::None,
                        ConsentChoice::Unanswered,
                        true,
                        kFillsOnlyPersonalised,
                        false,
                        false,
                        ""},
            PrivacyCase{{"ChildDirectedAccepted"},
                        ConsentRegion::OptIn,
                        ConsentChoice::Accepted,
                        true,
                        kFillsOnlyPersonalised,
                        false,
                        false,
                        ""})),
    JoinedNames());

class AdapterContractWithdrawalTest : public PrivacyContractTest<NetworkUnderTest> {};

TEST_P(AdapterContractWithdrawalTest, AWithdrawnConsentReachesTheNetworkBeforeTheNextRequest) {
    Privacy(ConsentRegion::OptIn, ConsentChoice::Accepted, false);
    Configure(1.0, kFillsOnlyPersonalised);
    Wake();
    PrepareBanner();
    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes());
    driver->Adapter().HideBanner();

    Answer(ConsentChoice::Rejected);
    EXPECT_FALSE(Told().Personalised());
    EXPECT_EQ(LinesWith("network " + std::string(network.key) + ": privacy rules apply, consent no"), 1u);
    PrepareBanner();
    AskBanner(0);
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_EQ(Results(), (std::vector<Outcome>{ServedHere(), HandedOn()}));
    EXPECT_EQ(WalksPersonalised(), (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractWithdrawalTest, kNetworks, testsupport::CaseName());

// The adapter gone

class AdapterContractLateAnswerTest : public ContractTest<NetworkUnderTest> {};

// Networks A and F leave handlers with ad objects that a fault answers once they are released; network U's
// SDK forgets its listener instead (its own tests).
TEST_P(AdapterContractLateAnswerTest, AnswersThatArriveAfterTheAdapterWentReachNothing) {
    Configure(1.0, R"(, "fault": "AnswersAfterDestroy")");
    KaloGame::Ads& ads = Wake();
    Seconds(4.0);
    AskBanner(0);
    Frames(3);
    EXPECT_FALSE(Ready(kInterstitial1)) << "the fault holds every answer back";
    EXPECT_TRUE(outcomes.empty());
    const size_t before = AdEvents().size();

    // The component alone: its scene object, through which network F's SDK delivers, stays.
    scene().Destroy(ads);
    Seconds(1.0);
    EXPECT_GE(LinesWith("answered after it was destroyed (fault)"), 1u) << "the network did answer";
    EXPECT_EQ(AdEvents().size(), before);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(layout.Sizings(), 0u);
}

TEST_P(AdapterContractLateAnswerTest, AnswersThatArriveAfterOnDestroyReachNothing) {
    Configure(1.0, R"(, "fault": "AnswersAfterDestroy")");
    Wake();
    Seconds(4.0);
    AskBanner(0);
    Frames(3);
    const size_t before = AdEvents().size();

    driver->Adapter().OnDestroy();
    Seconds(1.0);
    EXPECT_GE(LinesWith("answered after it was destroyed (fault)"), 1u) << "the network did answer";
    EXPECT_EQ(AdEvents().size(), before);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(layout.Sizings(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdapterContractLateAnswerTest, ::testing::Values(kA, kF),
                         testsupport::CaseName());

}  // namespace
