#include <gtest/gtest.h>

#include "gameplay/Stage.h"
#include "platform/engine/TextLabel.h"
#include "support/AnalyticsEvents.h"
#include "ui/FailScreen.h"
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
    // Level 4 played with 30 points so far, then ended.
    GamePlay& EndLevel(bool won) {
        engine->GetPreferences().SetInt("LevelNum", 4);
        GamePlay& flow = StartPlaying();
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
    ASSERT_GE(progressions.size(), 2u);
    EXPECT_EQ(progressions[progressions.size() - 2],
              ProgressionEvent("Complete", {"resultPage", "next level", "4"}));
    EXPECT_EQ(progressions.back(), ProgressionEvent("Start", {"game", "level", "5"}));
    EXPECT_EQ(log->Count("next level:4"), 1u);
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
    EXPECT_EQ(engine->GetPreferences().GetInt("BestScore", -1), 0);
    EXPECT_FALSE(log->Contains("Can Play Ads"));
}

}  // namespace
