#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdBase.h"
#include "ads/AdEvent.h"
#include "ads/AdTask.h"
#include "ads/MediationTrace.h"
#include "analytics/AnalyticsTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/services/MediationTraceVocabulary.h"
#include "tools/report/AnalyticsReport.h"

// The report over an event log the game itself wrote: the analytics wrapper's level plays and skin offer,
// the ad layer's ad events and its mediation trace. Any word the writer and the reader do not share shows
// here as a skipped line or a figure that is off.
namespace {

using KaloGame::AdAction;
using KaloGame::AdType;
using KaloGame::AnalyticsWrapper;

// A network that only names itself: the trace takes an entry's network from its adapter.
class NamedNetwork final : public KaloGame::AdBase {
public:
    KaloGame::Advertiser Advertiser() const override { return KaloGame::Advertiser::NetworkF; }
    void InitSdkParams() override {}
    engine::Routine Init() override { co_return; }
};

class ReportOfTheGamesEventsTest : public analyticstest::AnalyticsTest {
protected:
    report::AnalyticsReport ReadTheGamesLog() {
        const report::AnalyticsReportResult result =
            report::ReadAnalyticsReport({dataFolder.Path() / AnalyticsWrapper::kEventLogFileName});
        EXPECT_TRUE(result.report) << result.error;
        return result.report.value_or(report::AnalyticsReport{});
    }

    // The trace of the session goes beside its log.
    KaloGame::MediationTrace& TraceInTheDataFolder() {
        return engine->GetWorld().Put(std::make_unique<KaloGame::MediationTrace>(
            dataFolder.Path() / services::mediation_trace::kFileName));
    }
};

TEST_F(ReportOfTheGamesEventsTest, LevelPlaysTheSkinOfferAndAdsAreCountedAsTheGameSentThem) {
    AnalyticsWrapper& wrapper = Wake();
    wrapper.DE_Enter();
    wrapper.OnProgressionStart(1);
    Seconds(1);
    wrapper.PE_ChallengeFail(1, true);
    wrapper.OnProgressionFailScore(1);
    wrapper.OnProgressionStart(1);
    KaloGame::AdEvent(AdAction::Request, AdType::Interstitial, "netf", "f1");
    Seconds(1);
    KaloGame::AdEvent(AdAction::Loaded, AdType::Interstitial, "netf", "f1");
    wrapper.OnProgressionComplete(1);
    // The offer after the win: its use button, the video's reward, the skin.
    wrapper.CompleteLevelSkin(2, 2);
    KaloGame::AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "netu", "u1");
    wrapper.RE_VideoSkin();
    wrapper.OnProgressionStart(2);
    Seconds(1);
    wrapper.OnProgressionComplete(2);
    // The success screen's next: no offer was shown after level 2.
    wrapper.OnProgressionClickNextLevel(2);
    wrapper.OnProgressionStart(3);
    // An interstitial walk whose one entry filled after a second and opened.
    KaloGame::MediationTrace& trace = TraceInTheDataFolder();
    NamedNetwork network;
    auto task = std::make_shared<KaloGame::AdTask>(
        AdType::Interstitial,
        std::make_shared<KaloGame::AdTask::Waterfall>(KaloGame::AdTask::Waterfall{{&network, 0}}), nullptr);
    trace.BeginWalk(*task, "us", true);
    task->CurrentAdIdx = 0;
    task->Current = task->AdList->front();
    trace.Asked(*task);
    Seconds(1);
    trace.Entry(*task, KaloGame::EntryOutcome::Filled, "f1", "");
    trace.Impression(*task, "f1");
    trace.End(*task, true);
    KaloGame::AdEvent(AdAction::Show, AdType::Interstitial, "netf", "f1");
    KaloGame::AdEvent(AdAction::Clicked, AdType::Interstitial, "netf", "f1");
    KaloGame::AdEvent(AdAction::FailedShow, AdType::Banner, "neta", "a1");
    KaloGame::AdEvent(AdAction::Show, AdType::Banner, "neta", "a1", 1500);
    wrapper.PE_ChallengeFail(3, false);
    wrapper.OnProgressionFailScore(3);

    const report::AnalyticsReport read = ReadTheGamesLog();
    EXPECT_TRUE(read.skipped.empty()) << read.skipped.front().message;

    struct Expected {
        int level, attempts, wins, failures, timeouts;
    };
    const Expected levels[] = {{1, 2, 1, 0, 1}, {2, 1, 1, 0, 0}, {3, 1, 0, 1, 0}};
    ASSERT_EQ(read.all.levels.size(), std::size(levels));
    for (size_t i = 0; i < std::size(levels); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i].level));
        const report::LevelFunnel& level = read.all.levels[i];
        EXPECT_EQ(level.level, levels[i].level);
        EXPECT_EQ(level.attempts, levels[i].attempts);
        EXPECT_EQ(level.wins, levels[i].wins);
        EXPECT_EQ(level.failures, levels[i].failures);
        EXPECT_EQ(level.timeouts, levels[i].timeouts);
    }

    const report::SkinOfferFigures& skin = read.all.skinOffer;
    EXPECT_EQ(skin.shown, 1);
    EXPECT_EQ(skin.accepted, 1);
    EXPECT_EQ(skin.videosCompleted, 1);
    EXPECT_EQ(skin.granted, 1);
    EXPECT_EQ(skin.declined, 0);

    // The mediation figures are the trace's; the banner's "Show" event is no impression of it.
    const report::MediationFigures& ads = read.all.mediation;
    EXPECT_EQ(read.traceFiles.size(), 1u);
    EXPECT_EQ(ads.walks, 1);
    EXPECT_EQ(ads.servedWalks, 1);
    ASSERT_EQ(ads.networks.size(), 1u);
    const report::AdFigures& netf = ads.networks[0];
    EXPECT_EQ(netf.name, "NetworkF");
    EXPECT_EQ(netf.requests, 1);
    EXPECT_EQ(netf.fills, 1);
    EXPECT_EQ(netf.impressions, 1);
    ASSERT_TRUE(netf.latencyMs.median);
    EXPECT_NEAR(*netf.latencyMs.median, 1000.0, 50.0);
    ASSERT_EQ(ads.countries.size(), 1u);
    EXPECT_EQ(ads.countries[0].name, "us");
    EXPECT_EQ(ads.units[0].name, "NetworkF f1");
    EXPECT_TRUE(ads.discrepancies.empty());
    EXPECT_DOUBLE_EQ(ads.bannersPerSession, 0.0);
    EXPECT_DOUBLE_EQ(ads.interstitialsPerSession, 1.0);

    ASSERT_EQ(read.groups.size(), 1u);
    EXPECT_EQ(read.groups[0].group, wrapper.ABTest.UseALevel.Value() ? "level-a" : "level-b");
}

}  // namespace
