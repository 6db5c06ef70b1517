#include "gameplay/LevelManager.h"

#include <algorithm>

#include "core/Game.h"

namespace KaloGame {

namespace {
constexpr const char* kThemePathPrefix = "Theme/Scene_";
}  // namespace

KaloGame::LevelManager& Game::LevelManager() {
    return Lazy(*levelManager);
}

std::string LevelManager::GetStagePath(int level) const {
    // Widened so that level - 1 cannot overflow; the remainder keeps the sign of level - 1, and the
    // clamp sends every level of 0 and below to the first template.
    const long long template0 = (static_cast<long long>(level) - 1) % kStageCount;
    const long long number = std::clamp(template0 + 1, 1LL, static_cast<long long>(kStageCount));
    return "Stage/Stage_" + std::to_string(number);
}

int LevelManager::ThemeIndex(int level, int levelCountPerTheme) {
    // Levels below 1 count as level 1, as they do for the templates: the group is never negative.
    const int group = (std::max(level, 1) - 1) / std::max(levelCountPerTheme, 1);
    return group % kThemeCount + 1;
}

std::string LevelManager::GetThemePath(int theme) {
    return kThemePathPrefix + std::to_string(theme);
}

}  // namespace KaloGame
