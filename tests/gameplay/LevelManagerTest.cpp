/*
 * Pins down how a level number becomes a stage template path and a theme number. Both mappings
 * count from 1 and wrap, stages after 50 levels and themes after three blocks of a given length,
 * and both send levels below 1 to the first entry. Stage paths are asked of the catalogue held by
 * the running engine, while the theme functions are static and need only their arguments.
 */
#include "gameplay/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/Game.h"
#include "support/EngineFixture.h"

namespace KaloGame {
namespace {

// The catalogue is reached through the running engine's locator.
using LevelManagerTest = testsupport::EngineTest;

struct StageCase {
    int level;
    int stage;
};

TEST_F(LevelManagerTest, LevelsCycleThroughTheFiftyTemplatesAndLevelsBelowOneGiveTheFirst) {
    // Counting from 1 means shifting before and after the remainder: 137 gives (137 - 1) % 50 + 1
    // = 37, and 50 stays 50 instead of becoming 0.
    const StageCase cases[] = {
        {1, 1},
        {2, 2},
        {7, 7},
        {49, 49},
        {50, 50},
        {51, 1},
        {100, 50},
        {101, 1},
        {137, 37},
        {0, 1},
        {-5, 1},
        {-49, 1},
        {-50, 1},
        {-51, 1},
        {std::numeric_limits<int>::max(), (std::numeric_limits<int>::max() - 1) % 50 + 1},
        {std::numeric_limits<int>::min(), 1},
    };
    const LevelManager& levels = Game::LevelManager();
    for (const StageCase& c : cases) {
        EXPECT_EQ(levels.GetStagePath(c.level), "Stage/Stage_" + std::to_string(c.stage))
            << "level " << c.level;
    }
}

struct ThemeCase {
    int level;
    int levelCountPerTheme;
    int theme;
};

TEST_F(LevelManagerTest, ThemeChangesEveryLevelCountPerThemeLevelsAndCyclesThroughThree) {
    // Blocks start at level 1: at ten per theme, level 71 lies in block (71 - 1) / 10 = 7, and 7 %
    // 3 + 1 = 2.
    const ThemeCase cases[] = {
        {1, 10, 1},  {10, 10, 1}, {11, 10, 2}, {20, 10, 2},  {21, 10, 3}, {30, 10, 3},
        {31, 10, 1}, {61, 10, 1}, {71, 10, 2}, {1, 1, 1},    {2, 1, 2},   {3, 1, 3},
        {4, 1, 1},   {5, 2, 3},   {7, 2, 1},   {100, 50, 2},
    };
    for (const ThemeCase& c : cases) {
        EXPECT_EQ(LevelManager::ThemeIndex(c.level, c.levelCountPerTheme), c.theme)
            << "level " << c.level << ", " << c.levelCountPerTheme << " per theme";
    }
}

TEST_F(LevelManagerTest, LevelsBelowOneTakeTheFirstTheme) {
    // Integer division and remainder keep the sign, so -9 would give (-10 / 10) % 3 + 1 = 0 if it
    // were not raised first; the smallest int cannot even have 1 subtracted.
    for (const int level : {0, -1, -9, -10, -31, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(LevelManager::ThemeIndex(level, 10), 1) << "level " << level;
    }
}

TEST_F(LevelManagerTest, ThemeCycleIsIndependentOfTheLevelTemplateCycle) {
    // Level 51 reuses template 1 but not theme 1: the themes cycle every 30 levels.
    const LevelManager& levels = Game::LevelManager();
    EXPECT_EQ(levels.GetStagePath(51), levels.GetStagePath(1));
    EXPECT_EQ(LevelManager::ThemeIndex(51, 10), 3);
    EXPECT_EQ(LevelManager::ThemeIndex(1, 10), 1);
}

TEST_F(LevelManagerTest, ThemePathsNameTheThreeThemeTemplates) {
    EXPECT_EQ(LevelManager::GetThemePath(1), "Theme/Scene_1");
    EXPECT_EQ(LevelManager::GetThemePath(3), "Theme/Scene_3");
}

TEST_F(LevelManagerTest, TheCatalogueIsOneObjectReachedThroughTheServiceLocator) {
    EXPECT_EQ(&Game::LevelManager(), &Game::LevelManager());
}

}  // namespace
}  // namespace KaloGame
