/*
 * Checks how the player profile reads, repairs, stores and announces its values. The first
 * Game::User() after a start loads the profile from the preference store, so tests put stored
 * values and bus listeners in place before that call. Restart() builds a new engine over the same
 * stored data, which shows what survives from one start to the next. Most tests compare the value
 * in memory with the one in the store, since a write has to reach both. A final test ties the
 * preference keys to the names of their constants.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "profile/PrefsName.h"
#include "profile/ProfileTest.h"
#include "profile/User.h"

namespace profiletest {
namespace {

using KaloGame::Game;
using KaloGame::PrefsName;
using KaloGame::User;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

using UserTest = ProfileTest;

TEST_F(UserTest, AFreshInstallStartsWithTheDefaultsAndStoresThem) {
    const User& user = Game::User();
    EXPECT_EQ(user.LevelNum(), 1);
    EXPECT_EQ(user.Coins(), 0);
    EXPECT_EQ(user.Golds(), 0);
    EXPECT_EQ(user.PlayCount(), 0);
    EXPECT_EQ(user.BestScore(), 0);
    EXPECT_FALSE(user.IsNoAds());
    EXPECT_TRUE(user.IsNeedTutorials());
    EXPECT_TRUE(user.IsVibratorEnable());
    EXPECT_TRUE(user.IsFirstPlayGameToday());
    EXPECT_FALSE(user.IsVideoCoinAvailable());
    // A guest name ends in a number from 100 to 999, never with a leading zero.
    EXPECT_THAT(user.Name(), MatchesRegex("Guest[1-9][0-9][0-9]"));

    // Loading writes the defaults back, so these keys exist after the first start even though no
    // setter was called.
    for (const std::string_view key : {"Coins", "Golds", "PlayCount", "NoAds", "BestScore", "UserName",
                                       "IsNeedTutorials", "mIsVibratorEnable", "LevelNum"}) {
        EXPECT_TRUE(store().HasKey(key)) << key;
    }
    // The play date is the exception: it is stored only once a play has been recorded.
    EXPECT_FALSE(store().HasKey("LoginData"));
    EXPECT_EQ(store().GetString("UserName"), user.Name());
    EXPECT_EQ(store().GetInt("LevelNum"), 1);
    EXPECT_EQ(store().GetInt("IsNeedTutorials"), 1);
    EXPECT_EQ(store().GetInt("NoAds"), 0);
}

TEST_F(UserTest, AnExistingProfileIsLoadedFromTheStore) {
    store().SetInt("Coins", 30);
    store().SetInt("Golds", 4);
    store().SetInt("PlayCount", 12);
    store().SetInt("LevelNum", 7);
    store().SetString("UserName", "Ann");
    // Stored on purpose, to show below that these values are ignored.
    store().SetInt("DeathCount", 5);
    store().SetInt("ItemGotCount", 6);
    const User& user = Game::User();
    EXPECT_EQ(user.Coins(), 30);
    EXPECT_EQ(user.Golds(), 4);
    EXPECT_EQ(user.PlayCount(), 12);
    EXPECT_EQ(user.LevelNum(), 7);
    EXPECT_EQ(user.Name(), "Ann");
    // The two counters are never loaded.
    EXPECT_EQ(user.DeathCount(), 0);
    EXPECT_EQ(user.ItemGotCount(), 0);
}

TEST_F(UserTest, TheScoreStartsAtZeroWhateverIsStored) {
    // The stored 250 is not merely skipped: starting up overwrites it with 0.
    store().SetInt("BestScore", 250);
    EXPECT_EQ(Game::User().BestScore(), 0);
    EXPECT_EQ(store().GetInt("BestScore"), 0);
}

TEST_F(UserTest, StartUpAnnouncesCoinsGoldsNoAdsAndNameInThatOrder) {
    // Without a stored 1 the "RemoveAds" entry would be missing from the sequence.
    store().SetInt("NoAds", 1);
    auto announcements = Listen();
    Game::User();
    EXPECT_THAT(announcements->heard,
                ElementsAre("CoinChanged", "GoldChanged", "RemoveAds", "UsernameChanged"));
}

TEST_F(UserTest, ASecondInitReadsBackTheSameValuesAndAnnouncesThemAgain) {
    User& user = Game::User();
    const std::string name = user.Name();
    // Registered after the first start, so the list holds only what the second Init announces. No
    // "RemoveAds" appears because the flag is off in a fresh profile.
    auto announcements = Listen();
    user.Init();
    EXPECT_EQ(user.Name(), name);
    EXPECT_EQ(user.LevelNum(), 1);
    EXPECT_TRUE(user.IsFirstPlayGameToday());
    EXPECT_THAT(announcements->heard, ElementsAre("CoinChanged", "GoldChanged", "UsernameChanged"));
}

TEST_F(UserTest, AStoredLevelOutsideTheRangeIsClampedIntoItWithAWarning) {
    constexpr int kMax = User::kMaxLevelNum;
    struct Case {
        int stored;
        int level;
    };
    // Both limits, values just outside them and the extremes of int. The entry kMax + 1 needs the
    // maximum level to lie below the largest int, or the sum itself would overflow.
    const Case cases[] = {{1, 1},           {7, 7},
                          {kMax, kMax},     {0, 1},
                          {-9, 1},          {std::numeric_limits<int>::min(), 1},
                          {kMax + 1, kMax}, {std::numeric_limits<int>::max(), kMax}};
    for (const Case& c : cases) {
        Restart(kToday);
        // The log carries on across restarts, so warnings from earlier rounds are counted here and
        // cut off below.
        const size_t earlier = log->TextsAt(engine::LogLevel::Warning).size();
        store().SetInt("LevelNum", c.stored);
        EXPECT_EQ(Game::User().LevelNum(), c.level) << c.stored;
        // The corrected level is written back: a stored 0 becomes 1 in the store too.
        EXPECT_EQ(store().GetInt("LevelNum"), c.level) << c.stored;
        std::vector<std::string> warnings = log->TextsAt(engine::LogLevel::Warning);
        warnings.erase(warnings.begin(), warnings.begin() + static_cast<std::ptrdiff_t>(earlier));
        // A level inside the range must load silently. One outside it gives exactly one warning,
        // which names the key and the original value.
        if (c.stored == c.level) {
            EXPECT_THAT(warnings, IsEmpty()) << c.stored;
        } else {
            EXPECT_THAT(warnings,
                        ElementsAre(AllOf(HasSubstr("\"LevelNum\""), HasSubstr(std::to_string(c.stored)))))
                << c.stored;
        }
    }
}

// Setters clamp as loading does. Since no level above kMax can be held, adding 1 to the current
// level stays within int.
TEST_F(UserTest, LevelWritesStayInTheRangeSoTheNextLevelNeverOverflows) {
    constexpr int kMax = User::kMaxLevelNum;
    User& user = Game::User();
    for (const int written : {0, -9, std::numeric_limits<int>::min()}) {
        user.SetLevelNum(written);
        EXPECT_EQ(user.LevelNum(), 1) << written;
    }
    user.SetLevelNum(std::numeric_limits<int>::max());
    EXPECT_EQ(user.LevelNum(), kMax);
    // This is the step to the next level taken at the top: kMax + 1 is clamped back to kMax.
    user.SetLevelNum(user.LevelNum() + 1);
    EXPECT_EQ(user.LevelNum(), kMax);
    EXPECT_EQ(store().GetInt("LevelNum"), kMax);
}

// Stores a level as some type and gives the level the profile should read from it.
struct StoredLevelCase {
    const char* name;
    std::function<void(engine::PreferenceStore&)> write;
    int level;  // what the profile reads
};

// Text "4" and float 4.0 convert to 4 exactly. "four" is no number and 4.5 would lose its half, so
// both fall back to level 1. In all four cases the next level must then be saved.
TEST_F(UserTest, ALevelStoredAsAnotherTypeIsReadWhenNothingIsLostAndTheRunsProgressIsStoredEitherWay) {
    const std::vector<StoredLevelCase> cases = {
        {"text 4", [](engine::PreferenceStore& s) { s.SetString("LevelNum", "4"); }, 4},
        {"float 4.0", [](engine::PreferenceStore& s) { s.SetFloat("LevelNum", 4.0f); }, 4},
        {"text four", [](engine::PreferenceStore& s) { s.SetString("LevelNum", "four"); }, 1},
        {"float 4.5", [](engine::PreferenceStore& s) { s.SetFloat("LevelNum", 4.5f); }, 1},
    };
    for (const StoredLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(kToday);
        c.write(store());
        // A restart between writing and reading makes the profile meet the value as a later start
        // of the app would.
        Restart(kToday);
        User& user = Game::User();
        EXPECT_EQ(user.LevelNum(), c.level);
        user.SetLevelNum(user.LevelNum() + 1);
        EXPECT_EQ(user.LevelNum(), c.level + 1);
        Restart(kToday);
        EXPECT_EQ(Game::User().LevelNum(), c.level + 1) << "the level reached is kept across the start";
        // The level is now readable as an integer, whatever type was there before: text "4" ends
        // as 5, text "four" as 2.
        EXPECT_EQ(store().GetInt("LevelNum"), c.level + 1);
    }
}

// One stored on/off setting with its accessors. The field absent is what the flag reads when its
// key is missing.
struct FlagCase {
    const char* name;
    std::string_view key;
    bool absent;
    std::function<bool(const User&)> read;
    std::function<void(User&, bool)> write;
};

class StoredFlagTest : public ProfileTest, public ::testing::WithParamInterface<FlagCase> {};

// Exactly 1 means true. Other integers such as 2 or -1 read as false and are written back as 0, so
// the store ends up holding just 0 or 1.
TEST_P(StoredFlagTest, ReadsTrueOnlyForAStored1) {
    struct Stored {
        int value;
        bool reads;
    };
    for (const Stored stored : {Stored{1, true}, Stored{0, false}, Stored{2, false}, Stored{-1, false}}) {
        Restart(kToday);
        store().SetInt(GetParam().key, stored.value);
        EXPECT_EQ(GetParam().read(Game::User()), stored.reads) << stored.value;
        EXPECT_EQ(store().GetInt(GetParam().key), stored.reads ? 1 : 0) << stored.value;
    }
    Restart(kToday);
    // The key left by the loop would survive the restart, so it is deleted to test the missing
    // case. This must come before Game::User(), which loads the flags.
    store().DeleteKey(GetParam().key);
    EXPECT_EQ(GetParam().read(Game::User()), GetParam().absent);
}

TEST_P(StoredFlagTest, WritesAreKeptAndStoredAs1And0) {
    User& user = Game::User();
    // The sequence covers switching the flag off as well as on, whichever value it starts with.
    for (const bool value : {true, false, true}) {
        GetParam().write(user, value);
        EXPECT_EQ(GetParam().read(user), value);
        EXPECT_EQ(store().GetInt(GetParam().key), value ? 1 : 0);
    }
}

// Tutorials and vibration default to on, the purchase flag to off.
INSTANTIATE_TEST_SUITE_P(
    Flags, StoredFlagTest,
    ::testing::Values(FlagCase{"NoAds", "NoAds", false, &User::IsNoAds, &User::SetIsNoAds},
                      FlagCase{"IsNeedTutorials", "IsNeedTutorials", true, &User::IsNeedTutorials,
                               &User::SetIsNeedTutorials},
                      FlagCase{"mIsVibratorEnable", "mIsVibratorEnable", true, &User::IsVibratorEnable,
                               &User::SetIsVibratorEnable}),
    [](const ::testing::TestParamInfo<FlagCase>& testInfo) { return testInfo.param.name; });

// The stored 2 matters here: it is not zero, yet it neither counts as set nor triggers the
// announcement.
TEST_F(UserTest, OnlyAStoredNoAdsOf1AnnouncesRemoveAds) {
    for (const int stored : {2, 0}) {
        Restart(kToday);
        store().SetInt("NoAds", stored);
        auto announcements = Listen();
        Game::User();
        EXPECT_THAT(announcements->heard, ElementsAre("CoinChanged", "GoldChanged", "UsernameChanged"))
            << stored;
    }
}

// One integer property with its accessors. An empty announced list means that a write must stay
// silent on the bus.
struct IntCase {
    const char* name;
    std::string_view key;
    std::function<void(User&, int)> write;
    std::function<int(const User&)> read;
    std::vector<std::string> announced;
};

class IntPropertyTest : public ProfileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntPropertyTest, AWriteIsKeptStoredAndAnnounced) {
    User& user = Game::User();
    // Listening starts after the profile has loaded, so the start-up announcements do not mix with
    // that of the write.
    auto announcements = Listen();
    // The level runs through this test too, so 42 has to lie within its permitted range, or it
    // would be clamped and the comparison would fail.
    GetParam().write(user, 42);
    EXPECT_EQ(GetParam().read(user), 42);
    EXPECT_EQ(store().GetInt(GetParam().key), 42);
    EXPECT_EQ(announcements->heard, GetParam().announced);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, IntPropertyTest,
    ::testing::Values(IntCase{"Coins", "Coins", &User::SetCoins, &User::Coins, {"CoinChanged"}},
                      IntCase{"Golds", "Golds", &User::SetGolds, &User::Golds, {"GoldChanged"}},
                      IntCase{"PlayCount", "PlayCount", &User::SetPlayCount, &User::PlayCount, {}},
                      IntCase{"LevelNum", "LevelNum", &User::SetLevelNum, &User::LevelNum, {}},
                      IntCase{"BestScore", "BestScore", &User::SetBestScore, &User::BestScore, {}},
                      IntCase{"DeathCount", "DeathCount", &User::SetDeathCount, &User::DeathCount, {}},
                      IntCase{
                          "ItemGotCount", "ItemGotCount", &User::SetItemGotCount, &User::ItemGotCount, {}}),
    [](const ::testing::TestParamInfo<IntCase>& testInfo) { return testInfo.param.name; });

// Switching the flag off is silent. Each of the two writes of true announces again, since nothing
// limits the event to the first time.
TEST_F(UserTest, OnlySettingNoAdsToTrueAnnouncesRemoveAds) {
    User& user = Game::User();
    auto announcements = Listen();
    user.SetIsNoAds(false);
    user.SetIsNoAds(true);
    user.SetIsNoAds(false);
    user.SetIsNoAds(true);
    EXPECT_THAT(announcements->heard, ElementsAre("RemoveAds", "RemoveAds"));
}

TEST_F(UserTest, TheNameIsKeptWithoutSurroundingBlanks) {
    User& user = Game::User();
    auto announcements = Listen();
    // Tabs and line breaks at the ends go as spaces do, while the blank between the words stays.
    user.SetName(" \t Kalo Player \n");
    EXPECT_EQ(user.Name(), "Kalo Player");
    EXPECT_EQ(store().GetString("UserName"), "Kalo Player");
    EXPECT_THAT(announcements->heard, ElementsAre("UsernameChanged"));
    // A name made only of blanks is accepted and becomes empty; no guest name is put in its place.
    user.SetName("   ");
    EXPECT_EQ(user.Name(), "");
}

TEST_F(UserTest, TheGuestNameIsDrawnOnceAndKeptAcrossStarts) {
    engine::Random::Seed(1);
    const std::string name = Game::User().Name();
    Restart(kToday);
    // A different seed would most likely give another number if the name were drawn again, so an
    // equal name points to the stored one being read.
    engine::Random::Seed(2);
    EXPECT_EQ(Game::User().Name(), name);
}

// Setting the flag to false records today's date, and setting it to true stores nothing. On
// loading, the flag is true unless the stored date is today's.
TEST_F(UserTest, FirstPlayOfTheDayComparesTheStoredDateWithToday) {
    User& user = Game::User();
    user.SetIsFirstPlayGameToday(true);
    EXPECT_FALSE(store().HasKey("LoginData"));
    user.SetIsFirstPlayGameToday(false);
    EXPECT_FALSE(user.IsFirstPlayGameToday());
    EXPECT_EQ(store().GetString("LoginData"), "2026-12-22");

    // Same day: the stored date matches, so it is no longer the first play.
    Restart(kToday);
    EXPECT_FALSE(Game::User().IsFirstPlayGameToday());
    EXPECT_EQ(store().GetString("LoginData"), "2026-12-22");

    // On the next day the dates differ and the flag is true again. The old date stays in the
    // store, because loading only compares it.
    Restart(kTomorrow);
    EXPECT_TRUE(Game::User().IsFirstPlayGameToday());
    EXPECT_EQ(store().GetString("LoginData"), "2026-12-22");
}

// Interstitials are withheld when the play count is 0 or the flag is set. The case of 5 plays with
// a stored 2 allows them, because 2 does not read as true.
TEST_F(UserTest, NoInterstitialWithNoAdsOrBeforeTheFirstPlay) {
    struct Case {
        int playCount;
        int noAds;
        bool noInterstitial;
    };
    for (const Case c :
         {Case{0, 0, true}, Case{1, 0, false}, Case{5, 2, false}, Case{5, 1, true}, Case{0, 1, true}}) {
        Restart(kToday);
        store().SetInt("PlayCount", c.playCount);
        store().SetInt("NoAds", c.noAds);
        EXPECT_EQ(Game::User().IsNoInterstitial(), c.noInterstitial) << c.playCount << " " << c.noAds;
    }
}

// Each submit adds one and stores the new count at once. An upload leaves -1 rather than 0, in
// memory and in the store alike.
TEST_F(UserTest, CountersAreSubmittedOneAtATimeAndUploadedAsMinusOne) {
    User& user = Game::User();
    user.SubmitDeath();
    user.SubmitDeath();
    user.SubmitItemGotCount();
    EXPECT_EQ(store().GetInt("DeathCount"), 2);
    EXPECT_EQ(store().GetInt("ItemGotCount"), 1);
    user.UploadDeath();
    user.UploadItemGotCount();
    EXPECT_EQ(user.DeathCount(), -1);
    EXPECT_EQ(store().GetInt("DeathCount"), -1);
    EXPECT_EQ(store().GetInt("ItemGotCount"), -1);
}

// Pairs a key's text with the constant's own spelling. Naming the pair type in full lets the
// braced list in the loop below take one element type.
#define KALO_NAMED(constant) std::pair<std::string_view, std::string_view>(PrefsName::constant, #constant)

// The keys address data already saved on devices, so a changed text would no longer find the old
// values. The list is kept by hand: a new constant is checked only once it is added here.
TEST(PrefsNameTest, EveryKeyIsItsConstantsName) {
    for (const auto& [text, name] :
         {KALO_NAMED(HighScore), KALO_NAMED(HighVersusScore), KALO_NAMED(SoundOff), KALO_NAMED(Coins),
          KALO_NAMED(Golds), KALO_NAMED(UserName), KALO_NAMED(UnlockSnakeSkin),
          KALO_NAMED(CurrentSnakeSkinId), KALO_NAMED(VideoCoinChance), KALO_NAMED(NoAds),
          KALO_NAMED(CurrnetHeroId), KALO_NAMED(HeroLockState), KALO_NAMED(LastCollectTime),
          KALO_NAMED(LastVideoUpdateTime), KALO_NAMED(PlayCount), KALO_NAMED(BestScore),
          KALO_NAMED(LevelNum)}) {
        EXPECT_EQ(text, name);
    }
}

#undef KALO_NAMED

}  // namespace
}  // namespace profiletest
