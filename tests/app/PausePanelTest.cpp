/*
 * Plays the real scene headless and checks the pause panel: stopping and resuming game time,
 * restarting, going back to the title, skipping a level and flipping the option switches. Tests
 * step the engine themselves with RunFrames and press buttons through Click, so input takes the
 * same route as a player's pointer. Most start from PlayAndPause, which leaves level 1 in play
 * with the panel open. Effects are read from GamePlay, the engine's clock, the user profile, the
 * switch labels and the logged events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"
#include "app/GameApp.h"
#include "core/Game.h"
#include "gameplay/GamePlay.h"
#include "gameplay/Stage.h"
#include "platform/engine/Input.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "profile/User.h"
#include "ui/GameScreen.h"
#include "ui/MainScreen.h"
#include "ui/OptionSwitch.h"
#include "ui/PausePanel.h"

namespace {

using KaloGame::GamePlay;
using KaloGame::KaloGameState;

// The real scene run headless; every button is pressed where it is drawn, through the pointer routing.
class PausePanelTest : public apptest::HeadlessGameTest {
protected:
    // Far above the frames that these tests step through, so the frame limit does not come into
    // play.
    static constexpr int64_t kFrames = 100000;

    static const engine::SceneObject& Child(const engine::Component& screen, const char* name) {
        const engine::SceneObject* found = screen.Object().FindChild(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Goes through TopPanel because the button is that panel's child, not a direct child of the
    // screen.
    static const engine::SceneObject& PauseButton(const GamePlay& flow) {
        return *flow.GameScreen->Object().FindChild("TopPanel")->FindChild("PauseButton");
    }
    // Reads the words the player sees rather than the option behind them, so that a test can check
    // label and profile separately.
    static std::string SwitchText(const engine::Component& screen, const char* name) {
        return Child(screen, name).GetComponent<KaloGame::OptionSwitch>()->Label->Text();
    }

    // The game in play on level 1, its panel open.
    GamePlay& PlayAndPause(app::GameApp& game) {
        // The scene needs frames to start before GamePlay::Instance is used. The click on the
        // title screen then starts play, and 30 more frames pass so that the game is under way
        // when the pause button is pressed. The returned reference belongs to this game and must
        // not be used after it is destroyed.
        game.GetEngine().RunFrames(2);
        GamePlay& flow = *GamePlay::Instance;
        Click(game, flow.MainScreen->Object());
        EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
        game.GetEngine().RunFrames(30);
        Click(game, PauseButton(flow));
        EXPECT_TRUE(flow.PausePanel->IsOpen());
        return flow;
    }

    // Ids keep the order of the log and their duplicates, so a count can tell an event sent once
    // from one sent twice.
    std::vector<std::string> DesignIds() const {
        std::vector<std::string> ids;
        for (const nlohmann::json& event : LoggedEvents()) {
            if (event.value("kind", "") == "design") {
                ids.push_back(event.value("id", ""));
            }
        }
        return ids;
    }
};

TEST_F(PausePanelTest, ThePauseButtonStopsGameTimeAndResumeGoesOnWhereItStood) {
    app::GameApp game(HeadlessOptions(kFrames), engine::DeviceProfiles().front(), notices);
    GamePlay& flow = PlayAndPause(game);
    engine::Engine& engine = game.GetEngine();
    EXPECT_EQ(engine.Time().TimeScale(), 0.0f);
    const double pausedAt = engine.Time().Time();
    const KaloGame::Stage* stage = flow.GetStage();
    // The engine still runs 120 frames, but at a time scale of 0 they add nothing to game time,
    // which is why the check below can ask for exact equality.
    engine.RunFrames(120);
    EXPECT_EQ(engine.Time().Time(), pausedAt);

    Click(game, Child(*flow.PausePanel, "ResumeButton"));
    EXPECT_FALSE(flow.PausePanel->IsOpen());
    EXPECT_EQ(engine.Time().TimeScale(), 1.0f);
    engine.RunFrames(10);
    EXPECT_GT(engine.Time().Time(), pausedAt);
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
    // Compares the stage objects themselves; a reloaded level would have the same name but be
    // another object.
    EXPECT_EQ(flow.GetStage(), stage) << "the same level goes on";
}

TEST_F(PausePanelTest, RestartLoadsTheLevelAfreshAndTitleGoesBackToTheTitleScreen) {
    // Both buttons close the panel and load level 1 again. They differ in the state they lead to
    // and in whether the title screen shows.
    const struct {
        const char* button;
        KaloGameState state;
        bool titleShown;
    } cases[] = {{"RestartButton", KaloGameState::Gaming, false}, {"HomeButton", KaloGameState::Hall, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case has its own game but shares the data folder, so the second starts from what
        // the first one stored. Stage_1 is expected both times, so the stored level must not move
        // on.
        app::GameApp game(HeadlessOptions(kFrames), engine::DeviceProfiles().front(), notices);
        GamePlay& flow = PlayAndPause(game);
        // Held as a handle because it can still be asked whether its stage is live after that
        // stage is destroyed.
        const engine::Handle<KaloGame::Stage> before = flow.GetStage();

        Click(game, Child(*flow.PausePanel, c.button));
        EXPECT_FALSE(flow.PausePanel->IsOpen());
        EXPECT_EQ(game.GetEngine().Time().TimeScale(), 1.0f);
        EXPECT_EQ(flow.GameState, c.state);
        EXPECT_EQ(flow.MainScreen->Object().ActiveSelf(), c.titleShown);
        EXPECT_FALSE(before.IsLive()) << "the level was loaded again";
        ASSERT_NE(flow.GetStage(), nullptr);
        EXPECT_EQ(flow.GetStage()->Name(), "Stage_1");
        EXPECT_EQ(flow.Progress(), 0.0f) << "nothing swallowed yet";
    }
}

TEST_F(PausePanelTest, SkippingToTheNextLevelWithTheKeyClosesThePanelAndPlaysOn) {
    app::GameApp game(HeadlessOptions(kFrames), engine::DeviceProfiles().front(), notices);
    GamePlay& flow = PlayAndPause(game);
    // The key is only queued here and takes effect in the frames that follow. It is pressed while
    // the time scale is 0, so skipping has to work with game time stopped.
    game.GetEngine().GetInput().QueueKeyDown(engine::Key::N);
    game.GetEngine().RunFrames(2);
    EXPECT_FALSE(flow.PausePanel->IsOpen());
    EXPECT_EQ(game.GetEngine().Time().TimeScale(), 1.0f);
    ASSERT_NE(flow.GetStage(), nullptr);
    EXPECT_EQ(flow.GetStage()->Name(), "Stage_2");
    EXPECT_EQ(flow.GameState, KaloGameState::Gaming);
}

TEST_F(PausePanelTest, TheSwitchesFlipTheProfilesOptionsReportThemAndAgreeOnBothScreens) {
    app::GameApp game(HeadlessOptions(kFrames), engine::DeviceProfiles().front(), notices);
    game.GetEngine().RunFrames(2);
    GamePlay& flow = *GamePlay::Instance;
    const KaloGame::User& user = KaloGame::Game::User();
    EXPECT_EQ(SwitchText(*flow.MainScreen, "SoundSwitch"), "Sound: on");
    EXPECT_EQ(SwitchText(*flow.MainScreen, "VibrationSwitch"), "Vibration: on");

    // The switch lies on the title screen, where a click elsewhere starts the game. The state must
    // still be Hall afterwards, or the press would have reached the screen as well.
    Click(game, Child(*flow.MainScreen, "SoundSwitch"));
    EXPECT_EQ(flow.GameState, KaloGameState::Hall) << "a switch is not a tap on the title";
    EXPECT_TRUE(user.IsSoundOff());
    EXPECT_EQ(SwitchText(*flow.MainScreen, "SoundSwitch"), "Sound: off");

    Click(game, flow.MainScreen->Object());
    game.GetEngine().RunFrames(5);
    Click(game, PauseButton(flow));
    // Sound was switched off on the title screen and is read here on the pause panel, so both
    // switches must show the same option.
    EXPECT_EQ(SwitchText(*flow.PausePanel, "SoundSwitch"), "Sound: off");
    Click(game, Child(*flow.PausePanel, "VibrationSwitch"));
    EXPECT_FALSE(user.IsVibratorEnable());
    EXPECT_EQ(SwitchText(*flow.PausePanel, "VibrationSwitch"), "Vibration: off");
    EXPECT_TRUE(flow.PausePanel->IsOpen()) << "the switches leave the panel open";

    // Each option was flipped once, sound on the title screen and vibration on the pause panel.
    // Both ids begin with "homepage", whichever screen was used.
    const std::vector<std::string> ids = DesignIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "homepage:set:sound"), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "homepage:set:vibrate"), 1);
}

TEST_F(PausePanelTest, SwitchedOffOptionsAreStoredAndHoldAfterARestart) {
    {
        // This first game must be gone before the store is opened below and a second game starts
        // on the same folder.
        app::GameApp game(HeadlessOptions(kFrames), engine::DeviceProfiles().front(), notices);
        game.GetEngine().RunFrames(2);
        const GamePlay& flow = *GamePlay::Instance;
        Click(game, Child(*flow.MainScreen, "SoundSwitch"));
        Click(game, Child(*flow.MainScreen, "VibrationSwitch"));
    }
    engine::PreferenceStore stored(folder.Path() / engine::PreferenceStore::kFileName);
    // The two keys have opposite senses: switched off is 1 for SoundOff but 0 for
    // mIsVibratorEnable. The fallback of -1 matches neither, so a key that was not stored fails.
    EXPECT_EQ(stored.GetInt("SoundOff", -1), 1);
    EXPECT_EQ(stored.GetInt("mIsVibratorEnable", -1), 0);

    app::GameApp game(HeadlessOptions(kFrames), engine::DeviceProfiles().front(), notices);
    game.GetEngine().RunFrames(2);
    const GamePlay& flow = *GamePlay::Instance;
    EXPECT_TRUE(KaloGame::Game::User().IsSoundOff());
    EXPECT_FALSE(KaloGame::Game::User().IsVibratorEnable());
    EXPECT_EQ(SwitchText(*flow.MainScreen, "SoundSwitch"), "Sound: off");
    EXPECT_EQ(SwitchText(*flow.MainScreen, "VibrationSwitch"), "Vibration: off");
}

}  // namespace
