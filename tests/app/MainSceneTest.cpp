/*
 * Runs the game headless and checks what its main scene has come to once the frames are over. Each
 * test puts what the run should find, such as a stored level or tuning files, into the fixture's
 * folders, then builds a GameApp on them and lets it run for a fixed count of frames. Results are
 * read from the live GamePlay instance, from the preference file or from the logged events.
 */
#include "app/MainScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"
#include "analytics/AnalyticsWrapper.h"
#include "app/GameApp.h"
#include "gameplay/GamePlay.h"
#include "gameplay/PerfectManager.h"
#include "gameplay/Stage.h"
#include "gameplay/Theme.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Transform.h"
#include "ui/MainScreen.h"

namespace {

using KaloGame::GamePlay;

// The real program's scene on the committed content, run headless like `kalogame --headless --frames N`.
class MainSceneTest : public apptest::HeadlessGameTest {
protected:
    app::Options Options(int64_t frames) const { return HeadlessOptions(frames); }

    // The store is a temporary that is gone at the end of this statement, so it is closed before a
    // test builds its game on the same file.
    void StoreLevel(int level) const {
        engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).SetInt("LevelNum", level);
    }
};

TEST_F(MainSceneTest, StartsInHallWithLevelOneAndThemeOneAndStaysThere) {
    app::GameApp game(Options(600), engine::DeviceProfiles().front(), notices);
    // Run returns the frames it played; 600 out of 600 means that nothing ended the run early.
    EXPECT_EQ(game.Run(), 600);
    const GamePlay* flow = GamePlay::Instance.Get();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->GameState, KaloGame::KaloGameState::Hall);
    ASSERT_NE(flow->GetStage(), nullptr);
    EXPECT_EQ(flow->GetStage()->Name(), "Stage_1");
    EXPECT_EQ(flow->ThemeIdx(), 1);
    EXPECT_EQ(flow->StageEnvScene->Name(), "Scene_1");
    EXPECT_TRUE(flow->MainScreen->Object().ActiveSelf());
    ASSERT_TRUE(KaloGame::PerfectManager::manager.IsLive());
    EXPECT_EQ(KaloGame::PerfectManager::manager->TipTemplates.size(), 3u);
}

TEST_F(MainSceneTest, StoredLevelElevenStartsOnThemeTwoWithItsFloor) {
    StoreLevel(11);
    app::GameApp game(Options(10), engine::DeviceProfiles().front(), notices);
    game.Run();
    const GamePlay* flow = GamePlay::Instance.Get();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->ThemeIdx(), 2);
    EXPECT_EQ(flow->StageEnvScene->Name(), "Scene_2");
    const auto* themeFloor =
        flow->StageEnvScene->Find(KaloGame::kThemeFloorChild)->Object().GetComponent<engine::MeshRenderer>();
    // Checked first because two null materials would pass the comparison below, and the path is
    // read through this pointer.
    ASSERT_NE(flow->PlaneRender->GetMaterial(), nullptr);
    EXPECT_EQ(flow->PlaneRender->GetMaterial(), themeFloor->GetMaterial());
    EXPECT_EQ(flow->PlaneRender->GetMaterial()->path, "Material/Floor_2");
    EXPECT_EQ(flow->GetStage()->Name(), "Stage_11");
}

TEST_F(MainSceneTest, ARunLogsEnteringTheMainPageTaggedWithTheStoredGroupAndPlayer) {
    {
        // The block destroys the game before its preferences and log are read back from disk.
        app::GameApp game(Options(600), engine::DeviceProfiles().front(), notices);
        EXPECT_EQ(game.Run(), 600);
    }
    const engine::PreferenceStore prefs(folder.Path() / engine::PreferenceStore::kFileName);
    // The fallback of -1 is neither group, so a missing key fails the assertion instead of passing
    // for group 0.
    const int stored = prefs.GetInt("AB_UseALevel", -1);
    ASSERT_TRUE(stored == 0 || stored == 1) << stored;
    std::vector<nlohmann::json> entered;
    for (const nlohmann::json& event : LoggedEvents()) {
        if (event.value("kind", "") == "design" && event.value("id", "") == "homePage: enter") {
            entered.push_back(event);
        }
    }
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].value("dimension", ""), stored == 1 ? "level-a" : "level-b");
    // And with the player's stored name, which tells one player's sessions from another's.
    EXPECT_EQ(entered[0].value("player", ""), prefs.GetString("UserName"));
    // rfind from position 0 can match only at the very start, so the result is 0 only if the name
    // begins with "Guest".
    EXPECT_EQ(prefs.GetString("UserName").rfind("Guest", 0), 0u);
}

TEST_F(MainSceneTest, TuningFromTheCommandLineWinsOverTheUsersWhichWinsOverTheDefaults) {
    // The two files overlap on one key. The start level is 9 here and 11 in the command-line file,
    // so 11 wins; the interval of 40 is set only here and comes through; the interstitial level is
    // in neither file and keeps its default of 1.
    userConfig.Write("kalogame/tuning.json", R"({"in_startlv": "9", "in_interval": "40"})");
    app::Options options = Options(60);
    options.tuningFile = folder.Write("play-test.json", R"({"in_startlv": "11"})");
    app::GameApp game(options, engine::DeviceProfiles().front(), notices);
    game.Run();
    ASSERT_TRUE(services::AnalyticsService::Instance().IsRemoteConfigsReady());
    using KaloGame::AnalyticsWrapper;
    EXPECT_EQ(AnalyticsWrapper::InterstitialStartLevel(), 11);
    EXPECT_EQ(AnalyticsWrapper::InterstitialInterval(), 40);
    EXPECT_EQ(AnalyticsWrapper::InterstitialLevel(), 1);
}

}  // namespace
