/*
 * Drives the real ad manager inside the game scene and checks when it lets an interstitial play. A
 * test may first write a tuning file, then starts the scene, lets simulated time pass, sets the
 * flow's level and asks the manager. The answer depends on shared state: the flow's current level,
 * the time and level of the last played interstitial, and the tuning. Tuning therefore has to be
 * in place before the scene starts, and the level before each question or recorded play.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ads/Ads.h"
#include "gameplay/GamePlayFixture.h"
#include "platform/services/AnalyticsService.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

using KaloGame::Ads;
using KaloGame::GamePlay;

// The game's scene with its ad manager; the flow's current level is set by the tests.
class InterstitialPacingTest : public gameplaytest::GamePlayTest {
protected:
    // The tuning is delivered before the test goes on.
    GamePlay& StartWithTuning(const char* tuning) {
        // The settings are filled before StartInHall, so the scene already starts with them.
        analyticsSettings.defaultTuning = config.Write("tuning.json", tuning);
        analyticsSettings.remoteConfigDelaySeconds = 0.0;
        GamePlay& flow = StartInHall();
        Frames(2);
        // A failed delivery shows up here; otherwise a test could pass on default values. EXPECT
        // is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(services::AnalyticsService::Instance().IsRemoteConfigsReady());
        return flow;
    }

    static bool CanPlayAt(GamePlay& flow, int level) {
        flow.SetCurrentLevel(level);
        return Ads::Instance->CanPlayInterstitial();
    }

    testsupport::TempFolder config{"kalo-config"};
};

TEST_F(InterstitialPacingTest, TimePacingOpensOnlyOnceTheIntervalIsExceeded) {
    // The manager woke with the scene, before the first frame: real time 0.
    GamePlay& flow = StartInHall();
    Frames(1249);
    EXPECT_FALSE(CanPlayAt(flow, 4)) << "25.0 seconds after start-up";
    Frames(1);
    EXPECT_TRUE(CanPlayAt(flow, 4)) << "one frame later";

    // Played 26.0 seconds after start-up: frame times whose difference is exactly 25.0 seconds.
    Frames(50);
    Ads::Instance->PlayedInterstitialAds();
    // 1250 frames make 25.0 seconds, so a frame is 0.02 seconds. Exactly 25.0 must still refuse,
    // which pins the comparison as strictly greater; frame 1251 opens it.
    Frames(1250);
    EXPECT_FALSE(CanPlayAt(flow, 4)) << "25.0 seconds after the played interstitial";
    Frames(1);
    EXPECT_TRUE(CanPlayAt(flow, 4));
}

struct PacingCase : testsupport::NamedCase {
    const char* tuning;
    // Where the last interstitial was played, if one was.
    std::optional<int> playedAtLevel;
    int level;
    bool expected;
};

class InterstitialPacingCaseTest : public InterstitialPacingTest,
                                   public ::testing::WithParamInterface<PacingCase> {};

// Every case is asked 30 seconds after start-up, past the default interval of 25.
TEST_P(InterstitialPacingCaseTest, TheFirstRuleThatDecidesGivesTheAnswer) {
    const PacingCase& c = GetParam();
    GamePlay& flow = StartWithTuning(c.tuning);
    if (c.playedAtLevel) {
        // The level is set before the play is recorded, because level pacing counts from it:
        // played at 6 with a gap of 2, level 7 is refused and 8 allowed.
        flow.SetCurrentLevel(*c.playedAtLevel);
        Ads::Instance->PlayedInterstitialAds();
    }
    Seconds(30);
    EXPECT_EQ(CanPlayAt(flow, c.level), c.expected);
}

constexpr const char* kLevelPacing = R"({"in_ruler": "1", "in_played": "2"})";

// An empty optional means nothing was played. The default start level is 3, so 2 is refused and 3
// allowed; raised to 6, it refuses 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, InterstitialPacingCaseTest,
    ::testing::Values(
        PacingCase{{"LevelPacingOneLevelAfterThePlayedOneIsTooSoon"}, kLevelPacing, 6, 7, false},
        PacingCase{{"LevelPacingTwoLevelsAfterThePlayedOneMayPlay"}, kLevelPacing, 6, 8, true},
        PacingCase{{"LevelPacingWithNoneYetOnlyTheStartLevelHolds"}, kLevelPacing, {}, 3, true},
        PacingCase{{"BelowTheStartLevelNever"}, "{}", {}, 2, false},
        PacingCase{{"AtTheStartLevelByTime"}, "{}", {}, 3, true},
        PacingCase{{"ARaisedStartLevelHolds"}, R"({"in_startlv": "6"})", {}, 5, false},
        PacingCase{{"AdsOffNeverAtALowLevel"}, R"({"show_ad": "0"})", {}, 3, false},
        PacingCase{{"AdsOffNeverAtAHighLevel"}, R"({"show_ad": "0"})", {}, 20, false},
        PacingCase{{"AdsOffNeverWithLevelPacing"}, R"({"show_ad": "0", "in_ruler": "1"})", {}, 9, false}),
    testsupport::CaseName());

TEST_F(InterstitialPacingTest, TheLevelOfTheLastRewardedVideoNeverPlaysOne) {
    GamePlay& flow = StartWithTuning("{}");
    Seconds(30);
    Ads::Instance->LastRewardVideoLevel = 5;
    EXPECT_FALSE(CanPlayAt(flow, 5));
    EXPECT_TRUE(CanPlayAt(flow, 6));
}

TEST_F(InterstitialPacingTest, TheIntervalComesFromTheTuning) {
    // 30 seconds would satisfy the default 25, so the refusal proves the tuned 40 is used; 30 + 11
    // = 41 then passes it.
    GamePlay& flow = StartWithTuning(R"({"in_interval": "40"})");
    Seconds(30);
    EXPECT_FALSE(CanPlayAt(flow, 4)) << "40 seconds asked for";
    Seconds(11);
    EXPECT_TRUE(CanPlayAt(flow, 4));
}

}  // namespace
