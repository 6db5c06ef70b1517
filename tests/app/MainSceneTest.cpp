#include "app/MainScene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameApp.h"
#include "core/Game.h"
#include "gameplay/GamePlay.h"
#include "gameplay/Stage.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Transform.h"
#include "support/TempFolder.h"

namespace {

using KaloGame::GamePlay;

// The real program's scene on the committed content, run headless like `kalogame --headless --frames N`.
class MainSceneTest : public ::testing::Test {
protected:
    MainSceneTest() { KaloGame::Game::ResetForTests(); }
    ~MainSceneTest() override { KaloGame::Game::ResetForTests(); }

    app::Options Options(int64_t frames) const {
        app::Options options;
        options.headless = true;
        options.frames = frames;
        options.dataDirectory = folder.Path();
        options.resourceDirectory = KALO_SOURCE_RESOURCES;
        return options;
    }

    void StoreLevel(int level) const {
        engine::PreferenceStore(folder.Path() / "prefs.db").SetInt("LevelNum", level);
    }

    testsupport::TempFolder folder;
    std::ostringstream notices;
};

TEST_F(MainSceneTest, StartsInHallWithLevelOneAndThemeOneAndStaysThere) {
    app::GameApp game(Options(600), engine::DeviceProfiles().front(), notices);
    EXPECT_EQ(game.Run(), 600);
    const GamePlay* flow = GamePlay::Instance.Get();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->GameState, KaloGame::KaloGameState::Hall);
    ASSERT_NE(flow->GetStage(), nullptr);
    EXPECT_EQ(flow->GetStage()->Name(), "Stage_1");
    EXPECT_EQ(flow->ThemeIdx(), 1);
    EXPECT_EQ(flow->StageEnvScene->Name(), "Scene_1");
    EXPECT_TRUE(flow->MainScreen->ActiveSelf());
}

TEST_F(MainSceneTest, StoredLevelElevenStartsOnThemeTwoWithItsFloor) {
    StoreLevel(11);
    app::GameApp game(Options(10), engine::DeviceProfiles().front(), notices);
    game.Run();
    const GamePlay* flow = GamePlay::Instance.Get();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->ThemeIdx(), 2);
    EXPECT_EQ(flow->StageEnvScene->Name(), "Scene_2");
    const auto* themeFloor = flow->StageEnvScene->Find("2")->Object().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(flow->PlaneRender->GetMaterial(), nullptr);
    EXPECT_EQ(flow->PlaneRender->GetMaterial(), themeFloor->GetMaterial());
    EXPECT_EQ(flow->PlaneRender->GetMaterial()->path, "Material/Floor_2");
    EXPECT_EQ(flow->GetStage()->Name(), "Stage_11");
}

}  // namespace
