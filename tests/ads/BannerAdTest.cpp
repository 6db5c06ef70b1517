#include "ads/BannerAd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "support/TempFolder.h"

namespace {

using adstest::Answer;
using KaloGame::BannerAd;

using adstest::A;
using adstest::U;

// Built-in banner order for a device in Germany: "a1,a2,f1,f2,u", network F left out of banners, so a
// request asks A twice, then U, one frame each.
class BannerAdTest : public adstest::AdsTest {
protected:
    BannerAdTest() { services::DeviceBridge::Instance().SetCountryOverride("DE"); }

    // The analytics wrapper with `tuning` and the ad manager with networks A and U answering as told,
    // the tuning already delivered; the keeper comes last, so that its first activation reads that tuning.
    BannerAd& Start(Answer a, Answer u, const char* tuning = "{}") {
        services::AnalyticsSettings settings;
        settings.defaultTuning = config.Write("tuning.json", tuning);
        settings.remoteConfigDelaySeconds = 0.0;
        {
            const engine::Scene::BuildBatch batch(scene());
            scene().CreateObject("AnalyticsWrapper").AddComponent<KaloGame::AnalyticsWrapper>().Settings =
                settings;
        }
        // After the wrapper, as in the game: the manager's start-up reports to analytics.
        Wake({{A, a}, {U, u}});
        Frames(2);
        EXPECT_TRUE(services::AnalyticsService::Instance().IsRemoteConfigsReady());
        auto& keeper = scene().CreateObject("BannerAd").AddComponent<BannerAd>();
        Frames(1);
        return keeper;
    }

    // As the game starts: wrapper, manager and keeper wake together, and the tuning arrives
    // `tuningDelay` seconds later.
    BannerAd& StartBeforeTuning(Answer a, Answer u, const char* tuning, double tuningDelay) {
        services::AnalyticsSettings settings;
        settings.defaultTuning = config.Write("tuning.json", tuning);
        settings.remoteConfigDelaySeconds = tuningDelay;
        {
            const engine::Scene::BuildBatch batch(scene());
            scene().CreateObject("AnalyticsWrapper").AddComponent<KaloGame::AnalyticsWrapper>().Settings =
                settings;
        }
        Wake({{A, a}, {U, u}});
        auto& keeper = scene().CreateObject("BannerAd").AddComponent<BannerAd>();
        Frames(1);
        EXPECT_FALSE(services::AnalyticsService::Instance().IsRemoteConfigsReady());
        return keeper;
    }

    // Game seconds at which network A was asked for a banner, each request counted once (at its first
    // entry).
    std::vector<double> RequestTimes() {
        std::vector<double> times;
        const std::vector<adstest::ShowCall>& calls = Adapter(A).calls;
        // Steps by two because a failing request leaves two calls on A, unit 0 and then unit 1.
        // The times are right only while A fails; a served request leaves a single call and would
        // shift the pairing.
        for (size_t i = 0; i < calls.size(); i += 2) {
            times.push_back(static_cast<double>(calls[i].frame) * kFrame);
        }
        return times;
    }

    // The gaps between the starts of consecutive requests, less what a failing walk itself takes: three
    // entries, one frame each, and the report a frame later.
    static std::vector<double> RetryDelays(const std::vector<double>& times, size_t from) {
        std::vector<double> delays;
        for (size_t i = from + 1; i < times.size(); ++i) {
            delays.push_back(std::round((times[i] - times[i - 1] - 4 * kFrame) * 10.0) / 10.0);
        }
        return delays;
    }

    testsupport::TempFolder config{"kalo-config"};
};

TEST_F(BannerAdTest, OnlyOneKeeperLivesAndItSurvivesSceneLoads) {
    BannerAd& keeper = Start(Answer::Fail, Answer::Fail);
    EXPECT_EQ(BannerAd::Instance.Get(), &keeper);
    EXPECT_TRUE(keeper.Object().SurvivesSceneLoads());
    // The second keeper is gone after the next frame, so the test holds an engine handle that can
    // be asked whether it is live; a plain reference would dangle.
    const engine::Handle<BannerAd> second = &scene().CreateObject("BannerAd2").AddComponent<BannerAd>();
    Frames(1);
    EXPECT_FALSE(second.IsLive());
    EXPECT_EQ(BannerAd::Instance.Get(), &keeper);
}

TEST_F(BannerAdTest, ShowAdZeroAtFirstActivationNeverRequestsABanner) {
    Start(Answer::Serve, Answer::Serve, R"({"show_ad": "0"})");
    Seconds(60.0);
    EXPECT_TRUE(Adapter(A).calls.empty());
    EXPECT_TRUE(Adapter(U).calls.empty());
}

struct LateTuningCase {
    const char* name;
    double tuningDelay;
    Answer a;
    Answer u;
};

class BannerAdLateTuningTest : public BannerAdTest, public ::testing::WithParamInterface<LateTuningCase> {};

TEST_P(BannerAdLateTuningTest, ShowAdZeroStopsTheBannersWhenItArrives) {
    BannerAd& keeper =
        StartBeforeTuning(GetParam().a, GetParam().u, R"({"show_ad": "0"})", GetParam().tuningDelay);
    Seconds(GetParam().tuningDelay + 0.1);
    ASSERT_TRUE(services::AnalyticsService::Instance().IsRemoteConfigsReady());
    const size_t asked = Adapter(A).calls.size() + Adapter(U).calls.size();
    if (asked > 0) {
        EXPECT_GE(Adapter(A).hideBannerCalls + Adapter(U).hideBannerCalls, 1) << "the banner is taken down";
    }
    EXPECT_FALSE(keeper.IsAnyCallPending());
    Seconds(60.0);
    EXPECT_EQ(Adapter(A).calls.size() + Adapter(U).calls.size(), asked) << "no request after the tuning";
}

INSTANTIATE_TEST_SUITE_P(
    Tunings, BannerAdLateTuningTest,
    ::testing::Values(LateTuningCase{"BeforeTheFirstRequest", 0.5, Answer::Serve, Answer::Serve},
                      LateTuningCase{"AfterANetworkABanner", 5.0, Answer::Serve, Answer::Serve},
                      LateTuningCase{"WhileAFailingWaterfallIsAskedAgain", 5.0, Answer::Fail, Answer::Fail},
                      LateTuningCase{"WhileANetworkUBannerWaitsForItsRefresh", 5.0, Answer::Fail,
                                     Answer::Serve}),
    [](const ::testing::TestParamInfo<LateTuningCase>& tuning) { return std::string(tuning.param.name); });

TEST_F(BannerAdTest, AFailingWaterfallIsAskedAgainAfterDelaysThatDoubleUpToTheCapAndStartOverAfterAServe) {
    services::AdNetworkSettings settings;
    settings.mediation.retryMostSeconds = 3.0f;
    services::AdNetworkSimulator::Configure(settings, 1);
    Start(Answer::Fail, Answer::Fail);
    Seconds(2.9);
    EXPECT_TRUE(Adapter(A).calls.empty()) << "the first request comes 3 seconds after activation";
    Seconds(0.2);
    EXPECT_EQ(RequestTimes().size(), 1u);
    Seconds(0.5 + 1 + 2 + 3 + 3 + 0.6);
    EXPECT_EQ(RetryDelays(RequestTimes(), 0), (std::vector<double>{0.5, 1.0, 2.0, 3.0, 3.0}));

    // Network U serves the next request; its refresh 40 s later fails, and the delays start over.
    Adapter(U).answer = Answer::Serve;
    Seconds(3.1);
    ASSERT_EQ(Adapter(U).calls.size(), RequestTimes().size()) << "U answered the last request";
    Adapter(U).answer = Answer::Fail;
    const size_t served = RequestTimes().size() - 1;
    Seconds(40.0 + 0.5 + 0.5 + 1.0 + 0.6);
    const std::vector<double> delays = RetryDelays(RequestTimes(), served + 1);
    ASSERT_GE(delays.size(), 2u);
    EXPECT_EQ(std::vector<double>(delays.begin(), delays.begin() + 2), (std::vector<double>{0.5, 1.0}));
}

TEST_F(BannerAdTest, FailureReportsTogetherLeaveOneRequestPending) {
    BannerAd& keeper = Start(Answer::Fail, Answer::Hold);
    keeper.Callback(false, false, A);
    keeper.Callback(false, false, A);
    // The second report is a second failure: its retry waits twice as long.
    Seconds(1.0 + 4 * kFrame);
    EXPECT_EQ(Adapter(A).calls.size(), 2u) << "one request: A's two units, then U holds it";
    EXPECT_EQ(Adapter(U).calls.size(), 1u);
    EXPECT_TRUE(keeper.IsRequiring());
}

TEST_F(BannerAdTest, ANetworkUBannerIsTakenDownAfterFortySecondsAndAskedForAgain) {
    BannerAd& keeper = Start(Answer::Fail, Answer::Serve);
    Seconds(3.0 + 5 * kFrame);
    ASSERT_EQ(Adapter(U).calls.size(), 1u);
    EXPECT_FALSE(keeper.IsRequiring());
    EXPECT_TRUE(keeper.IsCallPending("RefreshNetworkUBanner"));

    // The 40 seconds run from the moment U served, a few frames back. After 39.9 the banner is
    // still up, 0.2 later it is gone, and the half second after that covers the pause before the
    // next request.
    Seconds(39.9);
    EXPECT_EQ(Adapter(U).hideBannerCalls, 0);
    Seconds(0.2);
    EXPECT_EQ(Adapter(U).hideBannerCalls, 1);
    EXPECT_EQ(Adapter(A).hideBannerCalls, 2) << "once per entry of the banner waterfall";
    EXPECT_EQ(Adapter(A).calls.size(), 2u) << "no new request yet";
    Seconds(0.5);
    EXPECT_EQ(Adapter(A).calls.size(), 4u);
    EXPECT_EQ(Adapter(U).calls.size(), 2u);
}

TEST_F(BannerAdTest, ANetworkABannerStays) {
    BannerAd& keeper = Start(Answer::Serve, Answer::Serve);
    // Three times the 40 seconds after which a network U banner is refreshed. A's first unit
    // serves, so the waterfall never gets to its second unit or to U.
    Seconds(120.0);
    EXPECT_EQ(Adapter(A).calls.size(), 1u);
    EXPECT_TRUE(Adapter(U).calls.empty());
    EXPECT_EQ(Adapter(A).hideBannerCalls, 0);
    EXPECT_FALSE(keeper.IsAnyCallPending());
}

}  // namespace
