#include <gtest/gtest.h>

#include <string>

#include "ads/AdEvent.h"
#include "analytics/AnalyticsTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "tools/report/AnalyticsReport.h"

// The report over an event log the game itself wrote: the analytics wrapper's level plays and skin offer,
// the ad layer's ad events. Any word the writer and the reader do not share shows here as a skipped line
// or a figure that is off.
namespace {

using KaloGame::AdAction;
using KaloGame::AdType;
using KaloGame::AnalyticsWrapper;

class ReportOfTheGamesEventsTest : public analyticstest::AnalyticsTest {
protected:
    report::AnalyticsReport ReadTheGamesLog() {
        const report::AnalyticsReportResult result =
            report::ReadAnalyticsReport({dataFolder.Path() / AnalyticsWrapper::kEventLogFileName});
        EXPECT_TRUE(result.report) << result.error;
        return result.report.value_or(report::AnalyticsReport{});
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

    const report::MediationFigures& ads = read.all.mediation;
    ASSERT_EQ(ads.networks.size(), 3u);
    const report::AdFigures& neta = ads.networks[0];
    const report::AdFigures& netf = ads.networks[1];
    EXPECT_EQ(neta.name, "neta");
    EXPECT_EQ(neta.failures, 1);
    EXPECT_EQ(neta.shows, 1);
    EXPECT_EQ(netf.name, "netf");
    EXPECT_EQ(netf.requests, 1);
    EXPECT_EQ(netf.loads, 1);
    EXPECT_EQ(netf.fills, 1);
    EXPECT_EQ(netf.shows, 1);
    EXPECT_EQ(netf.clicks, 1);
    EXPECT_EQ(ads.networks[2].rewards, 1);
    EXPECT_DOUBLE_EQ(ads.bannersPerSession, 1.0);
    EXPECT_DOUBLE_EQ(ads.interstitialsPerSession, 1.0);

    ASSERT_EQ(read.groups.size(), 1u);
    EXPECT_EQ(read.groups[0].group, wrapper.ABTest.UseALevel.Value() ? "level-a" : "level-b");
}

}  // namespace
