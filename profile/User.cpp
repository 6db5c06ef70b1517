/*
 * Keeps the player's profile in memory and mirrors it into the preference store. The constructor
 * runs Init, which passes most stored values through the same setters that later changes use. A
 * setter updates the field, then the store, and only then sends its event if it has one, so a
 * listener finds the new value in both places. The death and item counts are written but not read
 * back.
 */
#include "profile/User.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "profile/PrefsName.h"

namespace KaloGame {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
// Room for "YYYY-MM-DD" of any year a clock can show.
constexpr size_t kDateTextCapacity = 32;

engine::PreferenceStore& Store() {
    return engine::Engine::Current().GetPreferences();
}

// The profile's booleans are stored as 1 and 0 and read true only for a stored 1.
constexpr int kStoredTrue = 1;

int Stored(bool value) {
    return value ? kStoredTrue : 0;
}

bool StoredFlag(std::string_view key, bool absent) {
    // The default goes through Stored as well, so one comparison serves both cases: a missing key
    // with `absent` true reads 1 and gives true, while a stored 2 gives false.
    return Store().GetInt(key, Stored(absent)) == kStoredTrue;
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Text that is empty or all white space has no first character to keep, and substr would throw
    // on npos. Otherwise "  Ann " has its first at 2 and its last at 4, so 3 characters are kept.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

User::User() : adFreeNum(kAdFreeNum) {
    Init();
}

void User::Init() {
    SetCoins(Store().GetInt(PrefsName::Coins, 0));
    SetGolds(Store().GetInt(PrefsName::Golds, 0));
    SetPlayCount(Store().GetInt(PrefsName::PlayCount, 0));
    SetIsNoAds(StoredFlag(PrefsName::NoAds, false));
    SetBestScore(Store().GetInt(PrefsName::BestScore, 0));
    SetBestScore(0);
    // A guest name is drawn only while the key is missing. SetName stores it at once, so the next
    // start finds the same name.
    SetName(Store().HasKey(PrefsName::UserName) ? Store().GetString(PrefsName::UserName) : GuestName());
    // When the stored day is not today this sets true, which leaves the old date in place. Until
    // something passes false, another start on the same day still counts as the first.
    SetIsFirstPlayGameToday(Store().GetString(kLoginDataKey) != TodayText());
    SetIsNeedTutorials(StoredFlag(kNeedTutorialsKey, true));
    SetIsVibratorEnable(StoredFlag(kVibratorEnableKey, true));
    SetLevelNum(StoredLevelNum());
    mIsSoundOff = StoredFlag(PrefsName::SoundOff, false);
}

void User::SetCoins(int value) {
    coin = value;
    Store().SetInt(PrefsName::Coins, value);
    Game::EventManager().Send(EventName::CoinChanged);
}

void User::SetGolds(int value) {
    gold = value;
    Store().SetInt(PrefsName::Golds, value);
    Game::EventManager().Send(EventName::GoldChanged);
}

void User::SetName(std::string_view value) {
    mName = Trimmed(value);
    Store().SetString(PrefsName::UserName, mName);
    Game::EventManager().Send(EventName::UsernameChanged);
}

void User::SetPlayCount(int value) {
    playCount = value;
    Store().SetInt(PrefsName::PlayCount, value);
}

void User::SetLevelNum(int value) {
    levelNum = std::clamp(value, kMinLevelNum, kMaxLevelNum);
    Store().SetInt(PrefsName::LevelNum, levelNum);
}

// SetLevelNum would clamp as well; doing it here allows the warning to name the stored number.
// Init then writes the corrected level back, so the next start finds it in range: a stored 0 warns
// once and becomes 1.
int User::StoredLevelNum() {
    const int stored = Store().GetInt(PrefsName::LevelNum, kDefaultLevelNum);
    const int level = std::clamp(stored, kMinLevelNum, kMaxLevelNum);
    if (level != stored) {
        const std::filesystem::path& file = Store().Path();
        engine::Log::Warning((file.empty() ? std::string("the preference store") : file.string()) + ": \"" +
                             std::string(PrefsName::LevelNum) + "\" holds " + std::to_string(stored) +
                             ", outside the levels " + std::to_string(kMinLevelNum) + " to " +
                             std::to_string(kMaxLevelNum) + "; playing level " + std::to_string(level));
    }
    return level;
}

void User::SetBestScore(int value) {
    mBestScore = value;
    Store().SetInt(PrefsName::BestScore, value);
}

void User::SetIsNoAds(bool value) {
    isNoAds = value;
    Store().SetInt(PrefsName::NoAds, Stored(value));
    // Since Init comes through here too, a profile stored without ads sends the event again at
    // each start.
    if (value) {
        Game::EventManager().Send(EventName::RemoveAds);
    }
}

void User::SetIsNeedTutorials(bool value) {
    mIsNeedTutorials = value;
    Store().SetInt(kNeedTutorialsKey, Stored(value));
}

void User::SetIsFirstPlayGameToday(bool value) {
    mIsFirstPlayGameToday = value;
    if (!value) {
        Store().SetString(kLoginDataKey, TodayText());
    }
}

void User::SetIsVibratorEnable(bool value) {
    mIsVibratorEnable = value;
    Store().SetInt(kVibratorEnableKey, Stored(value));
}

void User::SetIsSoundOff(bool value) {
    mIsSoundOff = value;
    Store().SetInt(PrefsName::SoundOff, Stored(value));
}

void User::SetDeathCount(int value) {
    mDeathCount = value;
    Store().SetInt(kDeathCountKey, value);
}

void User::SetItemGotCount(int value) {
    mItemGotCount = value;
    Store().SetInt(kItemGotCountKey, value);
}

std::string User::TodayText() {
    // Starts from the engine's clock, not the system's, so the day follows whatever that clock
    // shows.
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Engine::Current().Time().LocalNow());
    std::tm local{};
    localtime_r(&now, &local);
    char text[kDateTextCapacity];
    // strftime returns the length without the terminator, or 0 if the text does not fit. The
    // string is built from that length, so the unfilled buffer is not read in that case.
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return std::string(text, length);
}

// Draws from 100 to 999, so the number has three digits, "Guest100" to "Guest999"; nothing makes
// it unique among players.
std::string User::GuestName() {
    // Range excludes its upper end.
    return std::string(kGuestPrefix) +
           std::to_string(engine::Random::Range(kGuestNumberMin, kGuestNumberMax + 1));
}

}  // namespace KaloGame
