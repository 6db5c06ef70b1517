/*
 * Drives the GamePlay controller through Hall, Gaming and Result and checks what each step leaves
 * behind: the screens, the loaded level and theme, the stored level number and the analytics
 * events. A test that needs another level writes it to the preferences before StartInHall(), since
 * the controller reads it on starting. GameSuccessWithFx() and GameFailWithDelay() bring the
 * result one second later, and two parameterised suites cover calls and resets that arrive during
 * that second. The final test needs no scene and checks which devices count as an iPhone X.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analytics/AnalyticsWrapper.h"
#include "core/CoreComponents.h"
#include "core/Game.h"
#include "gameplay/Control.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GamePlayFixture.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/ProjectLayers.h"
#include "gameplay/Stage.h"
#include "gameplay/StageLayout.h"
#include "gameplay/Theme.h"
#include "gameplay/TouchPad.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "profile/SkinManager.h"
#include "profile/User.h"
#include "support/AnalyticsEvents.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;
using gameplaytest::GamePlayTest;
using KaloGame::GamePlay;
using KaloGame::KaloGameState;
using testsupport::ProgressionEvent;

using Events = std::vector<nlohmann::json>;

TEST_F(GamePlayTest, StartsInHallWithTheStoredLevelAndThemeOneBehindTheTitle) {
    GamePlay& flow = StartInHall();
    EXPECT_EQ(flow.GameState, KaloGameState::Hall);
    EXPECT_TRUE(flow.IsStageReady());
    EXPECT_EQ(flow.CurrentLevel(), 1);
    ASSERT_NE(flow.GetStage(), nullptr);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_1");
    EXPECT_EQ(flow.ThemeIdx(), 1);
    EXPECT_EQ(flow.StageEnvScene->Name(), "Scene_1") << "theme 1 is the scene's own, never reloaded";
    EXPECT_TRUE(Active(flow.MainScreen));
    EXPECT_FALSE(Active(flow.GameScreen));
    EXPECT_TRUE(Active(flow.TouchPad));
    EXPECT_FLOAT_EQ(flow.HoleMoveRadius(), KaloGame::StageLayout::kHoleMoveRadius);
    // The ad manager's start-up reads the three ad orders, each reporting its origin.
    EXPECT_EQ(testsupport::EventsOfKind("design"),
              (Events{testsupport::DesignEvent("ads:config:local:Banner"),
                      testsupport::DesignEvent("ads:config:local:Interstitial"),
                      testsupport::DesignEvent("ads:config:local:SkinReward"),
                      testsupport::DesignEvent("homePage: enter")}));
    EXPECT_EQ(Progressions(), Events{}) << "Hall is not play";
}

TEST_F(GamePlayTest, PlayLoadsAFreshCopyAndTheOldOneGoesAtTheEndOfTheFrame) {
    GamePlay& flow = StartInHall();
    // Held as a handle and not as a pointer, because a handle can tell that its object is gone.
    const engine::Handle<KaloGame::Stage> hallCopy = flow.GetStage();
    flow.Play();
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_TRUE(hallCopy.IsLive()) << "still present for the rest of the frame";
    // Until the frame ends two copies of the level exist, and the controller already has to point
    // to the new one.
    EXPECT_NE(flow.GetStage(), hallCopy.Get());
    Frames(1);
    EXPECT_FALSE(hallCopy.IsLive());
    // The tag search covers the whole scene, so a leftover copy of the same level would double the
    // count.
    EXPECT_EQ(scene().FindObjectsWithTag("Cube").size(), static_cast<size_t>(flow.GetStage()->CubeNum))
        << "only one level in the scene";
    EXPECT_TRUE(Active(flow.GameScreen));
    EXPECT_FALSE(Active(flow.MainScreen));
    EXPECT_EQ(Progressions(), Events{ProgressionEvent("Start", {"game", "level", "1"})});
}

TEST_F(GamePlayTest, WinningLogsThePassedLevelAndAdvancesTheStoredNumber) {
    engine->GetPreferences().SetInt("LevelNum", 7);
    GamePlay& flow = StartInHall();
    flow.Play();
    flow.GameSuccessWithFx();
    // The result is due one second after the call. A frame is 0.02 s, so 0.98 s ends one frame
    // short of it and 0.98 + 0.04 = 1.02 s one frame past it.
    Seconds(0.98);
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    Seconds(0.04);
    EXPECT_EQ(flow.GameState, KaloGameState::Result);
    // The log and the event name level 7 although the profile moves on to 8, so both have to use
    // the number from before the advance.
    EXPECT_EQ(log->Count("Pass Level :7"), 1u);
    EXPECT_EQ(Progressions(), (Events{ProgressionEvent("Start", {"game", "level", "7"}),
                                      ProgressionEvent("Complete", {"game", "level", "7"})}))
        << "the level passed, not the next one";
    EXPECT_EQ(user().LevelNum(), 8);
    EXPECT_EQ(StoredLevel(), 8);
    EXPECT_TRUE(Active(flow.SuccScreen));
    EXPECT_FALSE(Active(flow.FailScreen));
    // The play screen stays up behind the result, while the touch pad goes.
    EXPECT_TRUE(Active(flow.GameScreen));
    EXPECT_FALSE(Active(flow.TouchPad));
    const engine::ParticleEffect& confetti = *flow.ResultParticles.front();
    EXPECT_TRUE(confetti.IsEmitting());
    flow.NextLevel();
    EXPECT_FALSE(confetti.IsPlaying()) << "stopped and cleared when play starts";
}

TEST_F(GamePlayTest, FailingKeepsTheLevelNumber) {
    engine->GetPreferences().SetInt("LevelNum", 7);
    GamePlay& flow = StartInHall();
    flow.Play();
    flow.GameFailWithDelay();
    Seconds(1.02);
    EXPECT_EQ(flow.GameState, KaloGameState::Result);
    EXPECT_TRUE(Active(flow.FailScreen));
    EXPECT_FALSE(Active(flow.SuccScreen));
    EXPECT_EQ(StoredLevel(), 7);
    // The line "Pass Level" belongs to a win; a failure is reported only through its event.
    EXPECT_FALSE(log->Contains("Pass Level"));
    EXPECT_EQ(Progressions(), (Events{ProgressionEvent("Start", {"game", "level", "7"}),
                                      ProgressionEvent("Fail", {"game", "level", "7"})}));
}

TEST_F(GamePlayTest, ASecondResultChangesNothing) {
    for (const bool second : {true, false}) {
        // Each pass needs a profile and an event list without traces of the last one, so the
        // engine is rebuilt by hand. The world goes before the engine it was built on, and the
        // component types are registered again because the registry belongs to the engine.
        physics.reset();
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        physics = std::make_unique<engine::PhysicsWorld>(*engine);
        engine::RegisterPhysicsComponents(engine->GetComponentRegistry());
        KaloGame::RegisterCoreComponents(engine->GetComponentRegistry());
        KaloGame::RegisterGameplayComponents(engine->GetComponentRegistry());
        // Has to follow the rebuild, as the preferences belong to the engine too.
        engine->GetPreferences().SetInt("LevelNum", 4);
        GamePlay& flow = StartInHall();
        flow.Play();
        // Called directly, which skips the one second delay.
        flow.EnterResultState(true);
        // The repeat has to be ignored whichever way it goes. If it were taken, a second win would
        // store 6 instead of 5, and a second failure would add a "Fail" event.
        flow.EnterResultState(second);
        EXPECT_EQ(StoredLevel(), 5) << "second result " << second;
        EXPECT_EQ(Progressions(), (Events{ProgressionEvent("Start", {"game", "level", "4"}),
                                          ProgressionEvent("Complete", {"game", "level", "4"})}))
            << "second result " << second;
        EXPECT_TRUE(Active(flow.SuccScreen));
    }
}

// An order in which delayed results can overlap. A failure overrides a success that is already
// waiting, a success does not replace a waiting failure, and repeats of one result count once.
struct RaceCase {
    const char* name;
    std::vector<const char*> calls;  // "success" or "fail", 0.2 s apart
    // The ring starts with the success call and not with the result, so it plays even when a bomb
    // 0.2 s later turns the win into a failure. With the failure first, the success call starts
    // nothing.
    bool ringPlayed;
    bool won;
};

class GamePlayRaceTest : public GamePlayTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(GamePlayRaceTest, DelayedResultsResolveOnce) {
    GamePlay& flow = StartInHall();
    flow.Play();
    for (const char* call : GetParam().calls) {
        if (std::string(call) == "success") {
            flow.GameSuccessWithFx();
        } else {
            flow.GameFailWithDelay();
        }
        // Ten frames are 0.2 s, so even three calls are over after 0.6 s, inside the one second
        // delay of the first.
        Frames(10);
    }
    // Read while the delay is still running, before the result is in.
    EXPECT_EQ(flow.SuccessCircleFx->IsEmitting(), GetParam().ringPlayed);
    // Ends 0.2 + 1.5 = 1.7 s after the last call, past the delay of whichever call decided the
    // result.
    Seconds(1.5);
    EXPECT_EQ(flow.GameState, KaloGameState::Result);
    EXPECT_EQ(Active(flow.SuccScreen), GetParam().won);
    // After a failure the number must be stored as 1; a number never written would read as -1.
    EXPECT_EQ(StoredLevel(), GetParam().won ? 2 : 1);
    EXPECT_EQ(log->Count("Pass Level :"), GetParam().won ? 1u : 0u);
    // The whole list is compared, so a second result event fails the test even when it agrees with
    // the first.
    EXPECT_EQ(Progressions(),
              (Events{ProgressionEvent("Start", {"game", "level", "1"}),
                      ProgressionEvent(GetParam().won ? "Complete" : "Fail", {"game", "level", "1"})}));
}

INSTANTIATE_TEST_SUITE_P(
    Races, GamePlayRaceTest,
    ::testing::Values(RaceCase{"BombDuringSuccessDelayFails", {"success", "fail"}, true, false},
                      RaceCase{"LastCubeWhileFailurePendingStillFails", {"fail", "success"}, false, false},
                      RaceCase{
                          "SeveralCubesScheduleOneSuccess", {"success", "success", "success"}, true, true},
                      RaceCase{"BombInAndOutFailsOnce", {"fail", "fail"}, false, false}),
    [](const ::testing::TestParamInfo<RaceCase>& race) { return std::string(race.param.name); });

// One of the four pairings of a waiting result with a way to reset the stage. The outcome depends
// only on the way of resetting.
struct PendingResultCase {
    const char* name;
    bool success;  // the result waiting when the stage is reset
    bool keyN;     // reset by key N rather than by the reset button
};

class GamePlayPendingResultTest : public GamePlayTest,
                                  public ::testing::WithParamInterface<PendingResultCase> {};

TEST_P(GamePlayPendingResultTest, AStageResetCancelsThePendingResult) {
    GamePlay& flow = StartInHall();
    flow.Play();
    if (GetParam().success) {
        flow.GameSuccessWithFx();
    } else {
        flow.GameFailWithDelay();
    }
    // Half of the one second delay, so the result is still waiting when the reset comes.
    Seconds(0.5);
    // Both effects are switched on by hand, so that finding them off afterwards is the work of the
    // reset and not their starting state.
    flow.Circle2->Object().SetActive(true);
    flow.Vortex->Object().SetActive(true);
    if (GetParam().keyN) {
        engine->GetInput().QueueKeyDown(engine::Key::N);
        // A queued key takes effect when a frame runs, whereas the reset button's callback acts
        // within the call.
        Frames(1);
    } else {
        flow.GameScreen->onReset();
    }
    EXPECT_FALSE(flow.SuccessCircleFx->IsEmitting()) << "the ring stops with the old level";
    EXPECT_FALSE(Active(flow.Circle2));
    EXPECT_FALSE(Active(flow.Vortex));
    // Key N moves on from level 1 to 2; the reset button plays level 1 again.
    const int level = GetParam().keyN ? 2 : 1;
    // Brings the time to at least 0.5 + 1.5 = 2 s after the result was asked for, so a result that
    // had not been cancelled would have come by now.
    Seconds(1.5);
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_FALSE(Active(flow.SuccScreen));
    EXPECT_FALSE(Active(flow.FailScreen));
    EXPECT_EQ(StoredLevel(), level);
    EXPECT_FALSE(log->Contains("Pass Level"));
    // Two starts with nothing between them: a level left by a reset is reported neither as passed
    // nor as failed.
    EXPECT_EQ(Progressions(), (Events{ProgressionEvent("Start", {"game", "level", "1"}),
                                      ProgressionEvent("Start", {"game", "level", std::to_string(level)})}));
}

INSTANTIATE_TEST_SUITE_P(Resets, GamePlayPendingResultTest,
                         ::testing::Values(PendingResultCase{"ResetButtonDuringSuccessDelay", true, false},
                                           PendingResultCase{"ResetButtonDuringFailureDelay", false, false},
                                           PendingResultCase{"KeyNDuringSuccessDelay", true, true},
                                           PendingResultCase{"KeyNDuringFailureDelay", false, true}),
                         [](const ::testing::TestParamInfo<PendingResultCase>& reset) {
                             return std::string(reset.param.name);
                         });

TEST_F(GamePlayTest, KeyNSkipsToTheNextLevelFromAnyState) {
    GamePlay& flow = StartInHall();
    engine->GetInput().QueueKeyDown(engine::Key::N);
    Frames(1);
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_2");
    // Level 1 was only shown behind the title, so it reports no start and the list begins with
    // level 2.
    EXPECT_EQ(Progressions(), Events{ProgressionEvent("Start", {"game", "level", "2"})});
}

TEST_F(GamePlayTest, ThemeChangesWhenTheLevelCrossesIntoTheNextTen) {
    // Themes span ten levels: 10 is the last level of theme 1 and 11 the first of theme 2.
    engine->GetPreferences().SetInt("LevelNum", 10);
    GamePlay& flow = StartInHall();
    const engine::Handle<engine::Transform> firstTheme = flow.StageEnvScene;
    const auto firstFloor = flow.PlaneRender->GetMaterial();

    flow.GameSuccess();  // level 10 won: 11 is next
    flow.NextLevel();
    Frames(1);
    EXPECT_EQ(flow.ThemeIdx(), 2);
    EXPECT_FALSE(firstTheme.IsLive());
    EXPECT_EQ(flow.StageEnvScene->Name(), "Scene_2");
    EXPECT_EQ(flow.StageEnvScene->Parent()->Object().Name(), "Env");
    const auto secondFloor = flow.PlaneRender->GetMaterial();
    ASSERT_NE(secondFloor, nullptr);
    // The floor in play has to wear the material of the new theme's own floor child, which keeps
    // it in step with the scenery.
    EXPECT_EQ(secondFloor, flow.StageEnvScene->Find(KaloGame::kThemeFloorChild)
                               ->Object()
                               .GetComponent<engine::MeshRenderer>()
                               ->GetMaterial());
    EXPECT_NE(secondFloor, firstFloor);

    // A reloaded theme would carry the same name, so only the handle can show that this very
    // object was kept.
    const engine::Handle<engine::Transform> secondTheme = flow.StageEnvScene;
    flow.GameSuccess();
    flow.NextLevel();  // 12: same theme, kept
    Frames(1);
    EXPECT_TRUE(secondTheme.IsLive());
    EXPECT_EQ(flow.StageEnvScene, secondTheme);
}

TEST_F(GamePlayTest, StoredLevelElevenStartsOnThemeTwo) {
    // The right theme has to be there on the first load, without a level change that crosses the
    // boundary.
    engine->GetPreferences().SetInt("LevelNum", 11);
    GamePlay& flow = StartInHall();
    EXPECT_EQ(flow.ThemeIdx(), 2);
    EXPECT_EQ(flow.StageEnvScene->Name(), "Scene_2");
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_11");
}

TEST_F(GamePlayTest, AStoredLevelBelowOnePlaysLevelOneInTheFirstScenery) {
    // Counted in tens from level 1, -9 would land in a theme 0, so the level has to be raised to 1
    // before the theme is worked out from it.
    engine->GetPreferences().SetInt("LevelNum", -9);
    GamePlay& flow = StartInHall();
    const engine::Handle<engine::Transform> firstTheme = flow.StageEnvScene;
    flow.Play();
    Frames(1);
    EXPECT_EQ(flow.CurrentLevel(), 1);
    EXPECT_EQ(flow.ThemeIdx(), 1);
    EXPECT_TRUE(firstTheme.IsLive());
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_1");
}

TEST_F(GamePlayTest, TheTopLevelIsReplayedRatherThanOverflowed) {
    constexpr int kMax = KaloGame::User::kMaxLevelNum;
    // Adding one to the largest int would overflow. The stored number therefore has to be brought
    // down to the top level before a win or key N advances it.
    engine->GetPreferences().SetInt("LevelNum", std::numeric_limits<int>::max());
    GamePlay& flow = StartInHall();
    flow.Play();
    flow.GameSuccess();
    EXPECT_EQ(log->Count("Pass Level :" + std::to_string(kMax)), 1u);
    EXPECT_EQ(StoredLevel(), kMax);
    // Skipping obeys the same limit as winning: from the top level key N plays the top level
    // again.
    engine->GetInput().QueueKeyDown(engine::Key::N);
    Frames(1);
    EXPECT_EQ(flow.CurrentLevel(), kMax);
    EXPECT_EQ(StoredLevel(), kMax);
}

TEST_F(GamePlayTest, TheStoredSkinDressesTheHoleAndAChangeRedressesIt) {
    GamePlay& flow = StartInHall();
    // One of the two parts shows at a time: HoleTurbo for skin 1, HoleSkin with its sprite for
    // skin 3 below.
    EXPECT_TRUE(Active(flow.HoleTurbo)) << "skin 1 is the default";
    EXPECT_FALSE(Active(flow.HoleSkin));
    ASSERT_NE(flow.HolePart2->GetMaterial(), nullptr);
    EXPECT_EQ(flow.HolePart2->GetMaterial()->path, "Material/HolePart2_1");

    // The hole is dressed anew within this call, as no frame runs before the checks.
    KaloGame::Game::SkinManager().SetCurrentSkinId(3);
    EXPECT_FALSE(Active(flow.HoleTurbo));
    EXPECT_TRUE(Active(flow.HoleSkin));
    EXPECT_EQ(flow.HolePart2->GetMaterial()->path, "Material/HolePart2_3");
    EXPECT_EQ(flow.HolePart4->GetMaterial()->path, "Material/HolePart4_3");
    ASSERT_NE(flow.HoleSkinRender->GetSprite(), nullptr);
    EXPECT_EQ(flow.HoleSkinRender->GetSprite()->path, "Sprite/Skin_3");
}

TEST_F(GamePlayTest, ScoreIsTheProfilesRunningScore) {
    GamePlay& flow = StartInHall();
    EXPECT_EQ(flow.Score(), 0);
    // The new score has to be in both the profile and the preferences when the call returns, since
    // no frame runs in between.
    flow.SetScore(flow.Score() + 10);
    EXPECT_EQ(user().BestScore(), 10);
    EXPECT_EQ(engine->GetPreferences().GetInt("BestScore", -1), 10);
}

TEST_F(GamePlayTest, PressesCountOnlyWhilePlaying) {
    GamePlay& flow = StartInHall();
    // In Hall the press is dropped, so a touch on the title screen cannot carry over into play.
    flow.OnPointerPressed({{100, 200}, {}});
    EXPECT_FALSE(flow.IsPressed());
    flow.Play();
    flow.OnPointerPressed({{100, 200}, {}});
    EXPECT_TRUE(flow.IsPressed());
    flow.OnPointerReleased({{100, 200}, {}});
    EXPECT_FALSE(flow.IsPressed());
    // Left without a release on purpose: the reset itself has to clear the press, or the new level
    // would begin with one that nobody is making.
    flow.OnPointerPressed({{100, 200}, {}});
    flow.Restart();
    EXPECT_FALSE(flow.IsPressed()) << "a stage reset forgets the press";
}

TEST_F(GamePlayTest, SecondControllerDestroysItself) {
    GamePlay& first = StartInHall();
    SceneObject& other = scene().CreateObject("Another");
    // Instance already holds the first controller, so the newcomer gives way and takes its whole
    // object with it, not just the component.
    other.AddComponent<GamePlay>();
    Frames(1);
    EXPECT_EQ(GamePlay::Instance.Get(), &first);
    EXPECT_EQ(scene().FindObject("Another"), nullptr);
}

TEST(GamePlayDeviceTest, IphoneXIsRecognisedByModelOrScreen) {
    struct Case {
        engine::DeviceProfile device;
        bool notched;
    };
    // Model names alone, on a screen size the screen rule does not know.
    constexpr engine::DeviceProfile kModel11{
        "model-11", 828, 1792, 2.0f, "iPhone11,8", engine::PlatformKind::Ios, "US"};
    constexpr engine::DeviceProfile kModel10{
        "model-10", 828, 1792, 2.0f, "iPhone10,6", engine::PlatformKind::Ios, "US"};
    constexpr engine::DeviceProfile kModel12{
        "model-12", 828, 1792, 2.0f, "iPhone12,1", engine::PlatformKind::Ios, "US"};
    // "android-small" counts although it is no iPhone, so its screen decides. The three models
    // share one screen of 828 by 1792, so their differing answers come from the model name: 10,6
    // and 11,8 count, 12,1 does not.
    const Case cases[] = {{*engine::FindDeviceProfile("iphone-x"), true},
                          {*engine::FindDeviceProfile("android-small"), true},
                          {*engine::FindDeviceProfile("android-phone"), false},
                          {*engine::FindDeviceProfile("ipad"), false},
                          {*engine::FindDeviceProfile("desktop"), false},
                          {kModel11, true},
                          {kModel10, true},
                          {kModel12, false}};
    for (const Case& c : cases) {
        engine::EngineSettings settings;
        settings.device = c.device;
        // IsIphoneXDevice() takes no argument and depends on the engine that is alive. The test
        // uses no fixture, and each engine is gone before the next case makes its own, so two
        // never exist at once.
        engine::Engine engine(settings);
        EXPECT_EQ(GamePlay::IsIphoneXDevice(), c.notched) << c.device.id;
    }
}

}  // namespace
