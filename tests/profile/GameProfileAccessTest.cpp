/*
 * Checks when the Game accessors make the profile, the event bus and the skin catalogue, and that
 * they go on returning the same object. The fixture resets Game before each test, so nothing
 * exists until a test asks for it, and the order of the calls within a test decides what is made
 * when.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventManager.h"
#include "core/Singleton.h"
#include "profile/ProfileTest.h"
#include "profile/SkinManager.h"
#include "profile/User.h"

namespace profiletest {
namespace {

using KaloGame::EventManager;
using KaloGame::Game;
using KaloGame::Singleton;
using KaloGame::SkinManager;
using KaloGame::User;

using GameProfileAccessTest = ProfileTest;

TEST_F(GameProfileAccessTest, TheProfileIsMadeOnceAndTheSameFromThenOn) {
    auto announcements = Listen();
    User& user = Game::User();
    EXPECT_EQ(&Game::User(), &user);
    // Its constructor's Init is the only one that ran.
    EXPECT_EQ(std::count(announcements->heard.begin(), announcements->heard.end(), "CoinChanged"), 1);
}

TEST_F(GameProfileAccessTest, TheProfilesFirstReadMakesTheBusThatTheLocatorThenHandsOut) {
    // A precondition: calling Listen() before this would make the bus itself and spoil the check.
    ASSERT_EQ(Singleton<EventManager>::Instance(), nullptr);
    Game::User();
    ASSERT_NE(Singleton<EventManager>::Instance(), nullptr);
    EXPECT_EQ(&Game::EventManager(), Singleton<EventManager>::Instance().get());
}

TEST_F(GameProfileAccessTest, ASecondCreateReplacesTheSingletonButNotTheLocatorsProfile) {
    User& user = Game::User();
    Singleton<User>::Create();
    // The locator still holds the first profile, so these are addresses of two living objects and
    // can't match by reuse.
    EXPECT_NE(Singleton<User>::Instance().get(), &user);
    EXPECT_EQ(&Game::User(), &user);
}

TEST_F(GameProfileAccessTest, TheSkinCatalogueIsMadeEmptyAndTouchesNothingUntilInit) {
    int notified = 0;
    SkinManager& skins = Game::SkinManager();
    auto subscription = skins.onSkinChanged.Subscribe([&](int) { ++notified; });
    EXPECT_EQ(&Game::SkinManager(), &skins);
    EXPECT_TRUE(skins.SkinList.empty());
    // Asks for the key and not its value, since a default value would hide whether anything was
    // stored.
    EXPECT_FALSE(store().HasKey("CurrentSkinId"));
    EXPECT_EQ(notified, 0);
}

}  // namespace
}  // namespace profiletest
