#pragma once

#include <string>

namespace KaloGame {

template <class T>
class Singleton;

// The level catalogue: which level and theme template belongs to a level number. Levels count from 1
// without end and cycle through the level templates; the scenery cycles through the themes every
// LevelCountPerTheme levels, independently of the level cycle. Reached through Game::LevelManager().
class LevelManager {
public:
    static constexpr int kStageCount = 50;
    static constexpr int kThemeCount = 3;
    // The theme the scene is built with, before any level asks for another.
    static constexpr int kFirstTheme = 1;

    // Kept empty by design, and nothing calls it: the catalogue needs no preparation.
    void Init() {}

    // "Stage/Stage_" followed by the template number 1 to 50; levels 0 and below give template 1.
    std::string GetStagePath(int level) const;

    // The theme number 1 to 3 of a level, changing every `levelCountPerTheme` levels (at least 1; a
    // smaller count is taken as 1). Levels below 1 take the first theme.
    static int ThemeIndex(int level, int levelCountPerTheme);
    // "Theme/Scene_" followed by the theme number.
    static std::string GetThemePath(int theme);

private:
    friend class Singleton<LevelManager>;
    LevelManager() = default;
};

}  // namespace KaloGame
