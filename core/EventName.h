/*
 * Gives the bus's string keys names that the compiler can check. The bus matches keys by exact
 * text, case included, and accepts any string, so a mistyped literal simply finds no receiver and
 * raises nothing. Each view points at a string literal, so it stays valid for the whole run and
 * can be copied freely.
 */
#pragma once

#include <string_view>

namespace KaloGame {

// The event names of the bus. Each text is its constant's own name; most are shared vocabulary that
// nothing in this game sends.
struct EventName {
    // An ordinary key to the bus, which gives no name a special meaning.
    static constexpr std::string_view None = "None";
    static constexpr std::string_view Test = "Test";
    static constexpr std::string_view CurrentScoreChanged = "CurrentScoreChanged";
    static constexpr std::string_view BestScoreChanged = "BestScoreChanged";
    // Separate from GoldChanged below: a listener tagged with one does not hear the other.
    static constexpr std::string_view CoinChanged = "CoinChanged";
    static constexpr std::string_view GoldChanged = "GoldChanged";
    static constexpr std::string_view ItemSelectChanged = "ItemSelectChanged";
    static constexpr std::string_view PurchaseOk = "PurchaseOk";
    static constexpr std::string_view RemoveAds = "RemoveAds";
    static constexpr std::string_view Relive = "Relive";
    static constexpr std::string_view PauseGame = "PauseGame";
    static constexpr std::string_view StaminaChanged = "StaminaChanged";
    static constexpr std::string_view KeyChanged = "KeyChanged";
    static constexpr std::string_view LevelItemClicked = "LevelItemClicked";
    static constexpr std::string_view ChallengeBuyBall = "ChallengeBuyBall";
    static constexpr std::string_view GotoMainMenuScreen = "GotoMainMenuScreen";
    // GotoShopEvent is tagged with its own literal of this text, so changing the text here alone
    // would part senders from that command.
    static constexpr std::string_view GotoShop = "GotoShop";
    static constexpr std::string_view Rate = "Rate";
    static constexpr std::string_view ShowRank = "ShowRank";
    static constexpr std::string_view StartGameSolo = "StartGameSolo";
    static constexpr std::string_view StartGameVersus = "StartGameVersus";
    static constexpr std::string_view GameStarted = "GameStarted";
    static constexpr std::string_view GameOver = "GameOver";
    static constexpr std::string_view UpdateBallPos = "UpdateBallPos";
    // A different key from RemoveAds, not an alias of it.
    static constexpr std::string_view NoAds = "NoAds";
    static constexpr std::string_view GameModeChanged = "GameModeChanged";
    static constexpr std::string_view OneHeroDeadOrMiss = "OneHeroDeadOrMiss";
    // The prefix is part of the key: sending "KillNumChanged" would not reach a listener tagged
    // with this name.
    static constexpr std::string_view OnKillNumChanged = "OnKillNumChanged";
    static constexpr std::string_view OnPlayerKillOthers = "OnPlayerKillOthers";
    static constexpr std::string_view OnStageLoaded = "OnStageLoaded";
    static constexpr std::string_view OnDoubleRewardGet = "OnDoubleRewardGet";
    static constexpr std::string_view UsernameChanged = "UsernameChanged";
    static constexpr std::string_view OnSkinChanged = "OnSkinChanged";
    static constexpr std::string_view OnCubeColorChanged = "OnCubeColorChanged";
    static constexpr std::string_view HitBound = "HitBound";
};

}  // namespace KaloGame
