/*
 * Holds the text of event names to the spelling of their constants. A macro turns one identifier
 * into a pair, the constant's value and the identifier as text, and a single test compares the two
 * halves of every pair in its list. A constant is covered only if it has a row there, so a new one
 * has to be added by hand.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/EventName.h"

namespace {

using KaloGame::EventName;

// Both members are views that own no text; name points at a string literal, which lasts for the
// whole program.
struct Named {
    std::string_view text;
    std::string_view name;
};

// Writing the identifier once keeps the halves from drifting apart: KALO_NAMED(CoinChanged)
// becomes Named{EventName::CoinChanged, "CoinChanged"}. A constant that is removed or renamed
// stops the build here.
#define KALO_NAMED(constant)           \
    Named {                            \
        EventName::constant, #constant \
    }

TEST(EventNameTest, EveryTextIsItsConstantsName) {
    for (const Named named : {KALO_NAMED(None),
                              KALO_NAMED(Test),
                              KALO_NAMED(CurrentScoreChanged),
                              KALO_NAMED(BestScoreChanged),
                              KALO_NAMED(CoinChanged),
                              KALO_NAMED(GoldChanged),
                              KALO_NAMED(ItemSelectChanged),
                              KALO_NAMED(PurchaseOk),
                              KALO_NAMED(RemoveAds),
                              KALO_NAMED(Relive),
                              KALO_NAMED(PauseGame),
                              KALO_NAMED(StaminaChanged),
                              KALO_NAMED(KeyChanged),
                              KALO_NAMED(LevelItemClicked),
                              KALO_NAMED(ChallengeBuyBall),
                              KALO_NAMED(GotoMainMenuScreen),
                              KALO_NAMED(GotoShop),
                              KALO_NAMED(Rate),
                              KALO_NAMED(ShowRank),
                              KALO_NAMED(StartGameSolo),
                              KALO_NAMED(StartGameVersus),
                              KALO_NAMED(GameStarted),
                              KALO_NAMED(GameOver),
                              KALO_NAMED(UpdateBallPos),
                              KALO_NAMED(NoAds),
                              KALO_NAMED(GameModeChanged),
                              KALO_NAMED(OneHeroDeadOrMiss),
                              KALO_NAMED(OnKillNumChanged),
                              KALO_NAMED(OnPlayerKillOthers),
                              KALO_NAMED(OnStageLoaded),
                              KALO_NAMED(OnDoubleRewardGet),
                              KALO_NAMED(UsernameChanged),
                              KALO_NAMED(OnSkinChanged),
                              KALO_NAMED(OnCubeColorChanged),
                              KALO_NAMED(HitBound)}) {
        // EXPECT rather than ASSERT lets the loop continue, so one run reports every mismatch.
        EXPECT_EQ(named.text, named.name);
    }
}

#undef KALO_NAMED

}  // namespace
