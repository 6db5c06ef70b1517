/*
 * Uses the buttons of the title, success and fail screens and checks where the flow goes next,
 * what happens to the score and what is reported. EndLevel brings the flow to a result screen, and
 * its waiting time decides whether an interstitial is due. Where one is requested, the tests step
 * frames to let the request end while the game is already running again.
 */
#include <gtest/gtest.h>

#include "ads/Ads.h"
#include "gameplay/Stage.h"
#include "platform/engine/TextLabel.h"
#include "support/AnalyticsEvents.h"
#include "ui/FailScreen.h"
#include "ui/InterstitialOffer.h"
#include "ui/MainScreen.h"
#include "ui/ScreenTest.h"
#include "ui/SuccScreen.h"

namespace {

using KaloGame::GamePlay;
using KaloGame::KaloGameState;
using testsupport::ProgressionEvent;
using uitest::ScreenTest;

class ResultScreensTest : public ScreenTest {
protected:
    // Level 4 played for `playSeconds` with 30 points so far, then ended.
    GamePlay& EndLevel(bool won, double playSeconds = 0.0) {
        engine->GetPreferences().SetInt("LevelNum", 4);
        GamePlay& flow = StartPlaying();
        Seconds(playSeconds);
        // A cube is worth 10 points, so three give the 30.
        for (int i = 0; i < 3; ++i) {
            ScoreACube(flow);
        }
        won ? flow.GameSuccess() : flow.GameFail();
        Frames(1);
        return flow;
    }
};

TEST_F(ResultScreensTest, TheTitleScreenStartsTheStoredLevel) {
    GamePlay& flow = StartInHall();
    const engine::Handle<KaloGame::Stage> hallCopy = flow.GetStage();
    flow.MainScreen->ClickPlay();
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_NE(flow.GetStage(), hallCopy.Get()) << "a fresh copy";
    EXPECT_FALSE(Active(flow.MainScreen));
    EXPECT_TRUE(Active(flow.GameScreen));
}

TEST_F(ResultScreensTest, NextStartsTheNextLevelReportsTheOnePassedAndTheScoreCarriesOn) {
    GamePlay& flow = EndLevel(true);
    ASSERT_TRUE(Active(flow.SuccScreen));
    flow.SuccScreen->NextLevel();
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_5");
    EXPECT_FALSE(Active(flow.SuccScreen));
    EXPECT_EQ(flow.Score(), 30);
    EXPECT_EQ(flow.GameScreen->Score->Text(), "30");
    EXPECT_EQ(flow.GameScreen->CurrLevelNum1->Text(), "5");
    const gameplaytest::Events progressions = Progressions();
    // Guards the index below: size() is unsigned, so size() - 2 would wrap round to a huge number
    // with fewer than two events.
    ASSERT_GE(progressions.size(), 2u);
    // The passed level is reported before the new one starts, so Complete for 4 comes just before
    // Start for 5.
    EXPECT_EQ(progressions[progressions.size() - 2],
              ProgressionEvent("Complete", {"resultPage", "next level", "4"}));
    EXPECT_EQ(progressions.back(), ProgressionEvent("Start", {"game", "level", "5"}));
    EXPECT_EQ(log->Count("next level:4"), 1u);
    // Level 4 is past the ad start level, but EndLevel waited 0 seconds, so the interval holds the
    // ad back.
    EXPECT_FALSE(log->Contains("Play ads"));
}

TEST_F(ResultScreensTest, RetryRestartsTheSameLevelWithTheScoreAtZero) {
    GamePlay& flow = EndLevel(false);
    ASSERT_TRUE(Active(flow.FailScreen));
    const engine::Handle<KaloGame::Stage> failed = flow.GetStage();
    flow.FailScreen->Restart();
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_4");
    EXPECT_NE(flow.GetStage(), failed.Get());
    EXPECT_FALSE(Active(flow.FailScreen));
    EXPECT_EQ(flow.Score(), 0);
    EXPECT_EQ(flow.GameScreen->Score->Text(), "0");
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(engine->GetPreferences().GetInt("BestScore", -1), 0);
    EXPECT_FALSE(log->Contains("Can Play Ads"));
}

// Past the default interval of 25 seconds since start-up, at a level past the default start level 3.
constexpr double kPastTheInterval = 26.0;

TEST_F(ResultScreensTest, NextPastTheIntervalRequestsAnInterstitialAndStartsTheNextLevelAtOnce) {
    GamePlay& flow = EndLevel(true, kPastTheInterval);
    flow.SuccScreen->NextLevel();
    EXPECT_EQ(log->Count("Play ads"), 1u);
    EXPECT_TRUE(log->Contains("[ads]ShowInterstitial: "));
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming) << "not held back by the ad";
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_5");
    const KaloGame::Ads& ads = *KaloGame::Ads::Instance;
    // The request is still running although the next level has begun, so it must be counted before
    // another frame passes.
    ASSERT_EQ(ads.RunningTasks().size(), 1u);
    // No network yet: the empty waterfall fails, and a failed request is not counted as played.
    Frames(3);
    EXPECT_TRUE(ads.RunningTasks().empty());
    EXPECT_TRUE(ads.CanPlayInterstitial());
}

TEST_F(ResultScreensTest, RetryPastTheIntervalRequestsAnInterstitialAndRestartsAtOnce) {
    GamePlay& flow = EndLevel(false, kPastTheInterval);
    flow.FailScreen->Restart();
    EXPECT_EQ(log->Count("Can Play Ads"), 1u);
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_4");
    EXPECT_EQ(flow.Score(), 0);
    // The restart is complete while the request is still open; the frames below let it fail and
    // end.
    ASSERT_EQ(KaloGame::Ads::Instance->RunningTasks().size(), 1u);
    Frames(3);
    EXPECT_TRUE(KaloGame::Ads::Instance->RunningTasks().empty());
}

TEST_F(ResultScreensTest, TheScreensCallbackRecordsOnlyAServedInterstitial) {
    GamePlay& flow = EndLevel(true, kPastTheInterval);
    const KaloGame::AdCallback callback = KaloGame::RecordPlayedInterstitial();
    KaloGame::Ads& ads = *KaloGame::Ads::Instance;
    // The unserved call has to come first, because a served one restarts the interval and
    // CanPlayInterstitial would then be false either way.
    callback(false, false, KaloGame::Advertiser::NetworkA);
    EXPECT_TRUE(ads.CanPlayInterstitial());
    callback(true, false, KaloGame::Advertiser::NetworkU);
    EXPECT_FALSE(ads.CanPlayInterstitial()) << "just played";
    // The level is late enough and 26 seconds have passed, yet the play just recorded stops a new
    // request.
    flow.SuccScreen->NextLevel();
    EXPECT_FALSE(log->Contains("Play ads"));
}

}  // namespace
