/*
 * Checks the in-game screen by what it leaves in the scene: label texts, bar fill, the scale of
 * the score, floating tips and the vibrator's call count. The flow tests start the whole
 * controller, score cubes through the stage's counter and step the clock, so what they see depends
 * on how long they wait between scores. The shrink test instead builds an engine holding just this
 * screen, since it has to choose the frame length.
 */
#include "ui/GameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gameplay/PerfectManager.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "ui/ScreenTest.h"
#include "ui/VibratorManager.h"

namespace {

using KaloGame::GamePlay;
using KaloGame::GameScreen;
using KaloGame::PerfectManager;
using uitest::ScreenTest;

// Ratio of pulsed to rest scale. The flow tests compare it with the score's x scale directly
// because that label rests at 1 there.
constexpr float kPulse = GameScreen::kScorePlusFactor;

TEST_F(ScreenTest, OnCreationShowsLevelOneAndAnEmptyBar) {
    GamePlay& flow = Build();
    const GameScreen& screen = *flow.GameScreen;
    EXPECT_EQ(screen.CurrLevelNum1->Text(), "1");
    EXPECT_EQ(screen.CurrLevelNum2->Text(), "1");
    EXPECT_EQ(screen.NextLevelNum1->Text(), "2");
    EXPECT_EQ(screen.NextLevelNum2->Text(), "2");
    EXPECT_EQ(screen.ProgressBar->FillAmount(), 0.0f);
}

TEST_F(ScreenTest, SetLevelWritesTheCurrentNumberTwiceAndTheNextOneTwice) {
    GameScreen& screen = *StartPlaying().GameScreen;
    screen.SetLevel(9);
    EXPECT_EQ(screen.CurrLevelNum1->Text(), "9");
    EXPECT_EQ(screen.CurrLevelNum2->Text(), "9");
    EXPECT_EQ(screen.NextLevelNum1->Text(), "10");
    EXPECT_EQ(screen.NextLevelNum2->Text(), "10");
}

TEST_F(ScreenTest, SetProgresssClampsToTheBar) {
    GameScreen& screen = *StartPlaying().GameScreen;
    const struct {
        float progress;
        float fill;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        screen.SetProgresss(c.progress);
        EXPECT_EQ(screen.ProgressBar->FillAmount(), c.fill) << c.progress;
    }
}

TEST_F(ScreenTest, PlayShowsTheStoredLevelAndTheRunningScore) {
    // Has to be stored before the hall starts, because the first check reads the labels before
    // Play.
    engine->GetPreferences().SetInt("LevelNum", 12);
    GamePlay& flow = StartInHall();
    EXPECT_EQ(flow.GameScreen->CurrLevelNum1->Text(), "12") << "set in Hall already";
    flow.SetScore(70);
    flow.Play();
    EXPECT_EQ(flow.GameScreen->Score->Text(), "70");
    EXPECT_EQ(flow.GameScreen->NextLevelNum2->Text(), "13");
}

TEST_F(ScreenTest, TwoScoresWithinThePulseLockPulseTwiceButVibrateAndFloatATipOnce) {
    GamePlay& flow = StartPlaying();
    PerfectManager& tips = *PerfectManager::manager;
    ScoreACube(flow);
    EXPECT_FLOAT_EQ(ScoreScale(flow), kPulse);
    // One frame of shrinking separates the pulses; without it the second scale check would pass
    // even if the second score did nothing.
    Frames(1);
    EXPECT_LT(ScoreScale(flow), kPulse) << "shrinking back";
    ScoreACube(flow);
    EXPECT_FLOAT_EQ(ScoreScale(flow), kPulse) << "every increase pulses";
    EXPECT_EQ(tips.count, 2) << "every increase counts for the praise";
    EXPECT_EQ(Vibrations(), 1u);
    EXPECT_EQ(ScoreTips(flow).size(), 1u);
    EXPECT_EQ(flow.GameScreen->Score->Text(), "20");

    // Past the lock and the vibrator's cool-down, the next increase gets both again.
    Seconds(KaloGame::VibratorManager::kDefaultTimeDelay + 0.02);
    // The cool-down is the longer of the two waits, so it covers the lock as well. With the lock
    // still on, the next cube would add no tip.
    ASSERT_FALSE(flow.GameScreen->IsPulseLocked());
    ScoreACube(flow);
    EXPECT_EQ(Vibrations(), 2u);
    EXPECT_EQ(ScoreTips(flow).size(), 2u);
}

TEST_F(ScreenTest, AfterTheLockButWithinTheCoolDownATipFloatsWithoutAVibration) {
    GamePlay& flow = StartPlaying();
    ScoreACube(flow);
    // Waits just past the lock, which is shorter than the vibrator's cool-down. The first tip is
    // still floating by then, which is why two are counted.
    Seconds(GameScreen::kPulseLockSeconds + 0.02);
    ScoreACube(flow);
    EXPECT_EQ(ScoreTips(flow).size(), 2u);
    EXPECT_EQ(Vibrations(), 1u);
}

TEST_F(ScreenTest, TheScoreTipLandsUpToTwentyUnitsAsideThenRisesFadesAndGoes) {
    GamePlay& flow = StartPlaying();
    engine::Random::Seed(11);
    int lowest = GameScreen::kTipSpread;
    int highest = -GameScreen::kTipSpread;
    // Forty landings are possible, -20 to 19, so 400 draws give each about ten chances to appear.
    for (int i = 0; i < 400; ++i) {
        ScoreACube(flow);
        const std::vector<engine::SceneObject*> tips = ScoreTips(flow);
        ASSERT_FALSE(tips.empty());
        const float landed = tips.back()->GetTransform().LocalPosition().x;
        lowest = std::min(lowest, static_cast<int>(landed));
        highest = std::max(highest, static_cast<int>(landed));
        // Without this wait the next cube would fall under the lock and add no tip, and the loop
        // would read an old one again.
        Seconds(GameScreen::kPulseLockSeconds + 0.02);
    }
    // Enough draws with a fixed seed to land on both ends of the spread.
    EXPECT_EQ(lowest, -GameScreen::kTipSpread);
    EXPECT_EQ(highest, GameScreen::kTipSpread - 1) << "the upper bound is excluded";
    // Each tip has moved up since it landed, never sideways.
    for (engine::SceneObject* tip : ScoreTips(flow)) {
        const engine::Vector3 position = tip->GetTransform().LocalPosition();
        EXPECT_GE(position.x, -GameScreen::kTipSpread);
        EXPECT_LT(position.x, GameScreen::kTipSpread);
        EXPECT_EQ(position.x, std::round(position.x)) << "a whole number of units";
        EXPECT_GT(position.y, 0.0f);
        EXPECT_EQ(position.z, 0.0f);
        EXPECT_LT(tip->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    }
    Seconds(1.0);
    EXPECT_TRUE(ScoreTips(flow).empty()) << "each removes itself";
}

TEST_F(ScreenTest, TheResetButtonReloadsTheLevelAndKeepsTheScore) {
    GamePlay& flow = StartPlaying();
    flow.SetScore(40);
    const engine::Handle<KaloGame::Stage> before = flow.GetStage();
    flow.GameScreen->OnClickReset();
    EXPECT_EQ(flow.GameState, KaloGame::KaloGameState::Gaming);
    EXPECT_NE(flow.GetStage(), before.Get());
    EXPECT_EQ(flow.Score(), 40);
    EXPECT_EQ(flow.GameScreen->Score->Text(), "40");
}

// The shrink back after a pulse, on its own screen with frames of a given length.
struct ShrinkCase : testsupport::NamedCase {
    double frameSeconds;
    // Expected x scale, starting from 2.8 with a rest scale of 2. A frame of 0.02 s covers 0.1 of
    // the 0.8 gap and leaves 2.72; 0.1 s covers half and leaves 2.4; 0.25 s would cover 1.25 of
    // it, so it is capped and ends at 2.
    float scaleAfterOneFrame;
};

class ScoreShrinkTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ScoreShrinkTest, TheScoreShrinksBackByFiveTimesTheFrameTimeAtMostAllTheWay) {
    // Declared ahead of the engine so that it is destroyed after it, keeping the data folder in
    // place for the engine's whole life.
    testsupport::TempFolder data{"kalo-data"};
    engine::EngineSettings settings;
    settings.virtualClock = true;
    settings.frameSeconds = GetParam().frameSeconds;
    settings.dataDirectory = data.Path();
    engine::Engine engine(settings);
    engine::Scene& scene = engine.GetScene();
    GameScreen* screen = nullptr;
    {
        // Holds back the screen's creation step until the block closes. The component is added
        // before its labels and before the score's scale of 2 is set, and creation reads that
        // scale as the rest scale.
        const engine::Scene::BuildBatch batch(scene);
        engine::SceneObject& object = scene.CreateObject("GameScreen");
        const auto label = [&](const char* name) {
            return &scene.CreateObject(name, &object.GetTransform()).AddComponent<engine::TextLabel>();
        };
        screen = &object.AddComponent<GameScreen>();
        screen->Score = label("Score");
        // z rests at 1 while x and y rest at 2, so a shrink using one rest value for all axes
        // would be caught.
        screen->Score->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        screen->CurrLevelNum1 = label("CurrLevelNum1");
        screen->CurrLevelNum2 = label("CurrLevelNum2");
        screen->NextLevelNum1 = label("NextLevelNum1");
        screen->NextLevelNum2 = label("NextLevelNum2");
        screen->ProgressBar = &scene.CreateObject("ProgressBar").AddComponent<engine::UiImage>();
    }
    // As a pulse leaves it: the rest scale read on creation, times 1.4.
    engine::Transform& score = screen->Score->GetTransform();
    score.SetLocalScale({2.0f * kPulse, 2.0f * kPulse, kPulse});
    engine.RunFrame();
    EXPECT_NEAR(score.LocalScale().x, GetParam().scaleAfterOneFrame, 1e-4f);
    // z has a gap of 0.4 where x has 0.8, so its remainder is half of x's: for x at 2.4, z is 1 +
    // 0.4 / 2 = 1.2.
    EXPECT_NEAR(score.LocalScale().z, 1.0f + (GetParam().scaleAfterOneFrame - 2.0f) / 2.0f, 1e-4f);
}

// From 2.8 towards 2: 0.8 of the way times 5 x dt, never past the rest scale.
INSTANTIATE_TEST_SUITE_P(FrameLengths, ScoreShrinkTest,
                         ::testing::Values(ShrinkCase{"Fiftieth", 0.02, 2.8f - 0.8f * 0.1f},
                                           ShrinkCase{"Tenth", 0.1, 2.8f - 0.8f * 0.5f},
                                           ShrinkCase{"Quarter", 0.25, 2.0f}),
                         testsupport::CaseName{});

}  // namespace
