/*
 * Checks when the hand that teaches dragging is shown: in play on level one, until the player's
 * first real drag. The tests start the game headless, put it in play, feed pointer events through
 * the engine's input and look for the hand in the scene. Whether the hint is still owed is read
 * from the preference file, which also carries the answer over to the next start.
 */
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "gameplay/DragHint.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UiRect.h"
#include "profile/User.h"

namespace {

using KaloGame::GamePlay;

// The real game, headless, in a fresh data folder unless a test stores something first.
class DragHintTest : public apptest::HeadlessGameTest {
protected:
    static constexpr int64_t kFrames = 600;

    // The game started and put in play on the stored level.
    std::unique_ptr<app::GameApp> Playing() {
        // The preferences are read from the fixture's folder, so a test that needs another level
        // must store it before this call.
        auto game = std::make_unique<app::GameApp>(HeadlessOptions(kFrames), engine::DeviceProfiles().front(),
                                                   notices);
        game->GetEngine().RunFrames(2);
        GamePlay::Instance->Play();
        game->GetEngine().RunFrames(2);
        return game;
    }

    static const engine::SceneObject* FindHand(app::GameApp& game) {
        return game.GetEngine().GetScene().FindObject("DragHand");
    }
    // A missing hand counts as not shown. Tests that expect it hidden therefore also check that it
    // exists, or a renamed object would let them pass.
    static bool HandShown(app::GameApp& game) {
        const engine::SceneObject* hand = FindHand(game);
        return hand != nullptr && hand->ActiveInHierarchy();
    }

    // A press in the screen's middle, moved by `move` pixels over a few frames, then let go.
    static void Stroke(app::GameApp& game, engine::Vector2 move) {
        engine::Engine& engine = game.GetEngine();
        engine::Input& input = engine.GetInput();
        const engine::Vector2 middle{engine.GetScreen().Width() * 0.5f, engine.GetScreen().Height() * 0.5f};
        input.QueuePointerDown(middle);
        engine.RunFrames(1);
        // A move of 120 pixels goes through 30, 60, 90 and 120, with a frame after each so that
        // the engine sees a drag and not one jump.
        for (int step = 1; step <= 4; ++step) {
            input.QueuePointerMove(middle + move * (static_cast<float>(step) / 4.0f));
            engine.RunFrames(1);
        }
        input.QueuePointerUp(middle + move);
        engine.RunFrames(1);
    }

    // Gives -1 when nothing is stored, which sets a missing value apart from a stored 0 for a hint
    // already done.
    int StoredNeedTutorials() {
        return engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName)
            .GetInt("IsNeedTutorials", -1);
    }
};

TEST_F(DragHintTest, AFreshProfileSeesTheHandDragAcrossLevelOneInPlayButNotOnTheTitle) {
    app::GameApp game(HeadlessOptions(kFrames), engine::DeviceProfiles().front(), notices);
    game.GetEngine().RunFrames(2);
    EXPECT_FALSE(HandShown(game)) << "not on the title screen";

    GamePlay::Instance->Play();
    game.GetEngine().RunFrames(2);
    ASSERT_TRUE(HandShown(game));
    const auto& rect = *FindHand(game)->GetComponent<engine::UiRect>();
    // Copied before time moves on, while rect is a reference that follows the hand.
    const float before = rect.AnchoredPosition().x;
    game.GetEngine().RunSeconds(KaloGame::DragHint::kStrokeSeconds * 0.4);
    EXPECT_TRUE(HandShown(game));
    EXPECT_GT(rect.AnchoredPosition().x - before, KaloGame::DragHint::kReach) << "it drags across";
}

TEST_F(DragHintTest, NoHandOnLevelTwo) {
    // Written before the game starts, so that play begins on level two.
    engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).SetInt("LevelNum", 2);
    const auto game = Playing();
    ASSERT_NE(FindHand(*game), nullptr);
    EXPECT_FALSE(HandShown(*game));
    EXPECT_EQ(StoredNeedTutorials(), 1) << "the hint is still owed";
}

TEST_F(DragHintTest, TheFirstDragClearsTheHandAndStoresThatNoTutorialIsNeeded) {
    const auto game = Playing();
    ASSERT_TRUE(HandShown(*game));
    // Press, moves and release at the same point: the full run of events without any distance.
    Stroke(*game, {0.0f, 0.0f});
    EXPECT_TRUE(HandShown(*game)) << "a tap is not a drag";
    EXPECT_EQ(StoredNeedTutorials(), 1);

    // A sideways drag settles it, in the running game and in the stored value alike.
    Stroke(*game, {120.0f, 0.0f});
    EXPECT_FALSE(HandShown(*game));
    EXPECT_FALSE(KaloGame::Game::User().IsNeedTutorials());
    EXPECT_EQ(StoredNeedTutorials(), 0);
    game->GetEngine().RunFrames(30);
    EXPECT_FALSE(HandShown(*game)) << "and it does not come back";
}

TEST_F(DragHintTest, AfterARestartOfTheGameTheHandNeverShowsAgain) {
    // The temporary game lives to the end of this statement, so it has shut down before the next
    // one starts on the same folder.
    Stroke(*Playing(), {0.0f, 150.0f});

    const auto restarted = Playing();
    ASSERT_NE(FindHand(*restarted), nullptr);
    EXPECT_FALSE(HandShown(*restarted));
    // Restarting the level is a second way in which the hand could come back.
    GamePlay::Instance->Restart();
    restarted->GetEngine().RunFrames(5);
    EXPECT_FALSE(HandShown(*restarted));
}

TEST_F(DragHintTest, TheAutopilotsDragCountsAsTheFirstDrag) {
    app::Options options = HeadlessOptions(90 * 60);
    options.autoplay = true;
    options.levels = 1;
    app::GameApp game(options, engine::DeviceProfiles().front(), notices);
    game.Run();
    // Had play moved on to level two, the hand would be hidden there anyway and its absence would
    // prove nothing.
    EXPECT_EQ(GamePlay::Instance->CurrentLevel(), 1) << "the drags were the autopilot's on level 1";
    EXPECT_EQ(StoredNeedTutorials(), 0);
    ASSERT_NE(FindHand(game), nullptr);
    EXPECT_FALSE(HandShown(game));
}

}  // namespace
