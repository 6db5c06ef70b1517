#pragma once

#include <string_view>

namespace KaloGame {

// Preference keys of the profile's shared vocabulary; each text is its constant's own name. Only some
// are used by this game (see User).
struct PrefsName {
    static constexpr std::string_view HighScore = "HighScore";
    static constexpr std::string_view HighVersusScore = "HighVersusScore";
    static constexpr std::string_view SoundOff = "SoundOff";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Golds = "Golds";
    static constexpr std::string_view UserName = "UserName";
    static constexpr std::string_view UnlockSnakeSkin = "UnlockSnakeSkin";
    static constexpr std::string_view CurrentSnakeSkinId = "CurrentSnakeSkinId";
    static constexpr std::string_view VideoCoinChance = "VideoCoinChance";
    static constexpr std::string_view NoAds = "NoAds";
    static constexpr std::string_view CurrnetHeroId = "CurrnetHeroId";
    static constexpr std::string_view HeroLockState = "HeroLockState";
    static constexpr std::string_view LastCollectTime = "LastCollectTime";
    static constexpr std::string_view LastVideoUpdateTime = "LastVideoUpdateTime";
    static constexpr std::string_view PlayCount = "PlayCount";
    static constexpr std::string_view BestScore = "BestScore";
    static constexpr std::string_view LevelNum = "LevelNum";
};

}  // namespace KaloGame
