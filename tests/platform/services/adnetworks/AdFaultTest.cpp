/*
 * Configures the ad network simulator to misbehave in a chosen way and checks what the SDK facades
 * then report to the game. The first fixture runs for each network: it puts a fault on one unit,
 * starts the networks and loads that unit through a probe, then often loads a second unit to show
 * that the fault stays where it was put. The second fixture makes all three networks fill their
 * loads and then fail to show, for full-screen ads and for banners. Settings must be configured
 * before the networks start, and both fixtures keep that order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/adnetworks/AdNetworkFixture.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"
#include "platform/services/adnetworks/NetworkASdk.h"
#include "platform/services/adnetworks/NetworkFAdView.h"
#include "platform/services/adnetworks/NetworkFInterstitialAd.h"
#include "platform/services/adnetworks/NetworkUAds.h"
#include "platform/services/adnetworks/NetworkUBanner.h"

namespace {

using adnetworktest::AdNetworkTest;
using adnetworktest::LoadProbe;
using adnetworktest::NetworkCaseName;
using services::AdNetwork;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A unit of the network with no fault of its own, to show the network still serves.
const std::string& HealthyUnit(AdNetwork network) {
    // The branches are all named constants of one type, so the conditional yields the constant
    // itself and not a temporary. The returned reference therefore stays valid after the call.
    return network == AdNetwork::A   ? adnetworktest::kOtherUnitA
           : network == AdNetwork::F ? adnetworktest::kOtherUnitF
                                     : adnetworktest::kRewardedU;
}

// The network's faulty unit; network U's is its banner, the one placement the game can release.
const std::string& FaultyUnit(AdNetwork network) {
    // Tests here call Destroy on the probe, and network U's probe accepts that for the banner
    // placement alone.
    return network == AdNetwork::U ? adnetworktest::kBannerU : adnetworktest::UnitOf(network);
}

// Runs each test once per network, with the network as the parameter.
class AdFaultTest : public AdNetworkTest, public ::testing::WithParamInterface<AdNetwork> {
protected:
    // `fault` on the network's faulty unit only.
    void ConfigureFault(const std::string& fault, double fill = 1.0) {
        // For network A and the fault NeverAnswers this gives {"networks": {"A": {"fill":
        // 1.000000, "latencySeconds": 0.5, "units": {"<unit>": {"fault": "NeverAnswers"}}}}}. The
        // fault sits below "units", so the network's other units keep its plain fill and latency.
        Configure(R"({"networks": {")" + std::string(services::AdNetworkName(GetParam())) +
                  R"(": {"fill": )" + std::to_string(fill) + R"(, "latencySeconds": 0.5, "units": {")" +
                  FaultyUnit(GetParam()) + R"(": {"fault": ")" + fault + R"("}}}}})");
        StartNetworks();
        probe = adnetworktest::MakeLoadProbe(GetParam(), FaultyUnit(GetParam()), EventObject());
    }

    // A load of a healthy unit of the same network is answered as usual.
    void ExpectTheNetworkStillServes() {
        // A second probe with its own record, so answers already counted for the faulty unit do
        // not mix with this one.
        const std::unique_ptr<LoadProbe> healthy =
            adnetworktest::MakeLoadProbe(GetParam(), HealthyUnit(GetParam()), EventObject());
        healthy->Load();
        EXPECT_TRUE(RunUntil([&healthy] { return healthy->record.loaded == 1; }));
    }

    std::unique_ptr<LoadProbe> probe;
};

TEST_P(AdFaultTest, NeverAnswersLeavesTheLoadUnansweredForGood) {
    ConfigureFault("NeverAnswers");
    probe->Load();
    Seconds(30.0);
    // Asks again after 30 seconds of silence, to show that a new load does not wake the unit up.
    probe->Load();
    Seconds(30.0);
    EXPECT_EQ(probe->record.Answers(), 0);
    ExpectTheNetworkStillServes();
}

TEST_P(AdFaultTest, AnswersTwiceGivesEveryAnswerTwice) {
    ConfigureFault("AnswersTwice");
    probe->Load();
    ASSERT_TRUE(RunUntil([this] { return probe->record.Answers() == 2; }));
    // Runs on after the second answer so that a third one would be caught by the counts below.
    Seconds(5.0);
    EXPECT_EQ(probe->record.loaded, 2);
    EXPECT_EQ(probe->record.failed, 0);
    ExpectTheNetworkStillServes();
}

// The SDK's ad object is freed before the answer comes: the answer must reach the handlers it had
// without touching the freed object (the sanitizers of the dev build would catch it).
TEST_P(AdFaultTest, AnswersAfterDestroyAnswersOnlyOnceTheObjectIsFreed) {
    ConfigureFault("AnswersAfterDestroy");
    probe->Load();
    // Far longer than the 0.5 second latency, so silence here means that the answer is held back
    // and not merely slow.
    Seconds(10.0);
    EXPECT_EQ(probe->record.Answers(), 0);
    // Frees the SDK's object but not the probe. The handlers write to the probe's record, so the
    // probe has to outlive the late answer.
    probe->Destroy();
    EXPECT_EQ(probe->record.Answers(), 0) << "later, on the main thread";
    ASSERT_TRUE(RunUntil([this] { return probe->record.Answers() > 0; }, 1.0));
    Seconds(5.0);
    EXPECT_EQ(probe->record.loaded, 1);
    EXPECT_TRUE(Screen().Banners().empty()) << "a freed banner never shows";
    ExpectTheNetworkStillServes();
}

TEST_P(AdFaultTest, WithoutAFaultAnObjectFreedWhileItsLoadIsOnItsWayHearsNothing) {
    ConfigureFault("None");
    probe->Load();
    // One frame puts the load on its way, well before its 0.5 seconds are up, so the release falls
    // between the request and the answer.
    Frames(1);
    probe->Destroy();
    Seconds(5.0);
    EXPECT_EQ(probe->record.Answers(), 0);
}

TEST_P(AdFaultTest, LoadedThenFailsToShowFillsEvenWithoutFill) {
    // With a fill of 0 a load would normally fail. The fault takes precedence, since a unit has to
    // load before it can fail to show.
    ConfigureFault("LoadedThenFailsToShow", 0.0);
    probe->Load();
    ASSERT_TRUE(RunUntil([this] { return probe->record.Answers() > 0; }));
    EXPECT_EQ(probe->record.loaded, 1);
}

TEST_P(AdFaultTest, AStartUpThatNeverCompletesLeavesEveryLoadWaiting) {
    // Does not go through ConfigureFault, because StartNetworks asserts that all three networks
    // come up and one of them never does here.
    Configure(R"({"networks": {")" + std::string(services::AdNetworkName(GetParam())) +
              R"(": {"fill": 1, "startNeverCompletes": true}}})");
    bool started = false;
    services::NetworkASdk::Initialize(
        [&started](const services::NetworkAInitializationStatus&) { started = true; });
    // Networks A and U are started explicitly. Network F has no call of its own here, as its first
    // ad object starts it.
    services::NetworkUAds::Initialize(adnetworktest::kGameIdU);
    const std::unique_ptr<LoadProbe> waiting =
        adnetworktest::MakeLoadProbe(GetParam(), adnetworktest::UnitOf(GetParam()), EventObject());
    waiting->Load();
    Seconds(60.0);
    EXPECT_EQ(waiting->record.Answers(), 0);
    EXPECT_FALSE(services::AdNetworkSimulator::Of(GetParam()).Started());
    // `started` is set by network A's callback alone, so it stays false just when A is the stuck
    // network. The same holds for U in the next check. With F as the parameter both are true,
    // which shows that one stuck network does not hold up the others.
    EXPECT_EQ(started, GetParam() != AdNetwork::A);
    EXPECT_EQ(services::NetworkUAds::IsInitialized(), GetParam() != AdNetwork::U);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdFaultTest, ::testing::ValuesIn(services::kAdNetworks),
                         NetworkCaseName{});

// Sets the fault on whole networks and not on single units, so whichever unit a test loads will
// fill and then fail to show.
class AdShowFaultTest : public AdNetworkTest {
protected:
    void SetUp() override {
        Configure(R"({"networks": {"A": {"fault": "LoadedThenFailsToShow", "latencySeconds": 0.2},
            "F": {"fault": "LoadedThenFailsToShow", "latencySeconds": 0.2},
            "U": {"fault": "LoadedThenFailsToShow", "latencySeconds": 0.2}}})");
        StartNetworks();
        services::NetworkUAds::AddListener(listener);
    }

    // Writes network U's callbacks as text into the fixture's event list. Ready calls are dropped,
    // so the list holds only errors and what happens once a show is asked for. Errors go in word
    // for word, without a prefix.
    struct Listener final : services::NetworkUListener {
        explicit Listener(std::vector<std::string>& heard) : events(heard) {}
        void OnAdsReady(const std::string&) override {}
        void OnAdsDidError(const std::string& message) override { events.push_back(message); }
        void OnAdsDidStart(const std::string& id) override { events.push_back("start " + id); }
        void OnAdsDidFinish(const std::string& id, services::NetworkUShowResult result) override {
            // Any result other than Failed is written as "shown".
            events.push_back("finish " + id +
                             (result == services::NetworkUShowResult::Failed ? " Failed" : " shown"));
        }
        std::vector<std::string>& events;
    };

    // `events` belongs to the base class, so it is built before this listener and destroyed after
    // it, and the reference inside stays valid.
    Listener listener{events};
};

TEST_F(AdShowFaultTest, FullScreenAdsThatLoadedFailToShowTheWayEachNetworkFails) {
    services::NetworkAInterstitialAd a(adnetworktest::kUnitA);
    // This handler should stay silent: an opening would add "A opening" to the list and break the
    // exact match on `events` below.
    a.Events().OnAdOpening = [this](const services::NetworkAEventSender&) { events.push_back("A opening"); };
    services::NetworkFInterstitialAd f(adnetworktest::kUnitF);
    f.Register(EventObject());
    std::vector<std::string> errorsOfF;
    f.Events().DidFailWithError = [&errorsOfF](const std::string& error) { errorsOfF.push_back(error); };
    a.LoadAd();
    f.LoadAd();
    services::NetworkUAds::Load(adnetworktest::kVideoU);
    ASSERT_TRUE(
        RunUntil([&] { return a.IsLoaded() && f.IsValid() && services::NetworkUAds::IsReady("video"); }));

    // A and F refuse within the call by returning false, and F raises its error event as well. U's
    // failure is read from its listener after a frame has run.
    EXPECT_FALSE(a.Show());
    EXPECT_FALSE(f.Show());
    services::NetworkUAds::Show(adnetworktest::kVideoU);
    Frames(1);
    EXPECT_EQ(Screen().FullScreen(), nullptr);
    EXPECT_THAT(errorsOfF, ElementsAre("Internal error: the ad could not be shown"));
    // The order matters: network U reports the error first and then finishes the placement as
    // Failed, with no start in between.
    EXPECT_THAT(events,
                ElementsAre("Internal error while showing placement \"video\"", "finish video Failed"));
    EXPECT_FALSE(a.IsLoaded()) << "the failed show used the ad up";
    EXPECT_FALSE(f.IsValid());
}

// Network A's banner view has no event for a fill it did not show, so its fills show all the same.
TEST_F(AdShowFaultTest, BannersThatLoadedFailToShowWhereTheirSdkCanTellIt) {
    services::NetworkABannerView a(adnetworktest::kUnitA, services::NetworkAAdSize::Banner(),
                                   services::NetworkAAdPosition::Bottom);
    // The banner view's loaded event is used to learn of the fill, so the flag is set from the
    // handler.
    bool aLoaded = false;
    a.Events().OnAdLoaded = [&aLoaded](const services::NetworkAEventSender&) { aLoaded = true; };
    services::NetworkFAdView f(adnetworktest::kUnitF, services::NetworkFAdSize::BannerHeight50);
    f.Register(EventObject());
    std::vector<std::string> errorsOfF;
    f.Events().DidFailWithError = [&errorsOfF](const std::string& error) { errorsOfF.push_back(error); };
    a.LoadAd();
    f.LoadAd();
    services::NetworkUBanner::Load(adnetworktest::kBannerU);
    ASSERT_TRUE(RunUntil([&] { return aLoaded && services::NetworkUAds::IsReady(adnetworktest::kBannerU); }));
    f.Show(services::NetworkFAdPosition::Bottom);
    services::NetworkUBanner::Show(adnetworktest::kBannerU);
    Frames(2);
    const std::vector<services::BannerOnScreen> banners = Screen().Banners();
    // Of the three banners shown, only A's reaches the screen. F and U answer with their own
    // errors instead, checked below.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].unitId, adnetworktest::kUnitA);
    EXPECT_THAT(errorsOfF, ElementsAre("Internal error: the ad could not be shown"));
    EXPECT_THAT(events,
                ElementsAre("Internal error while showing placement \"banner\"", "finish banner Failed"));
}

}  // namespace
