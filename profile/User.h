#pragma once

#include <string>
#include <string_view>

namespace KaloGame {

template <class T>
class Singleton;

// The player profile: a cache of values in the preference store. Every write stores the field, then
// writes the store, then (coins, golds, name, no-ads) announces itself on the event bus. Reached
// through Game::User(). Main thread only.
class User {
public:
    // The range of level numbers: no player gets near the top, and the next level (+1) of any level in
    // range is still an int.
    static constexpr int kMinLevelNum = 1;
    static constexpr int kMaxLevelNum = 1'000'000;

    // The daily video-coin record; nothing fills it, so no coin video is ever available.
    struct VideoCoinData {
        std::string date;
        int chanceToday = 0;
    };

    // Loads every persisted value through its setter, so each is written back and announced.
    void Init();

    int Coins() const { return coin; }
    void SetCoins(int value);
    int Golds() const { return gold; }
    void SetGolds(int value);
    const std::string& Name() const { return mName; }
    // Leading and trailing white space is dropped before anything is kept.
    void SetName(std::string_view value);
    int PlayCount() const { return playCount; }
    void SetPlayCount(int value);
    int LevelNum() const { return levelNum; }
    // Kept in the range: a value outside it becomes its nearest end.
    void SetLevelNum(int value);
    // The running score since the start: Init sets it to 0 whatever is stored.
    int BestScore() const { return mBestScore; }
    void SetBestScore(int value);
    bool IsNoAds() const { return isNoAds; }
    // Announces "RemoveAds" only when set to true.
    void SetIsNoAds(bool value);
    bool IsNoInterstitial() const { return IsNoAds() || PlayCount() < adFreeNum; }
    bool IsNeedTutorials() const { return mIsNeedTutorials; }
    void SetIsNeedTutorials(bool value);
    bool IsFirstPlayGameToday() const { return mIsFirstPlayGameToday; }
    // False records today's date as the day of the last play; true writes nothing.
    void SetIsFirstPlayGameToday(bool value);
    bool IsVibratorEnable() const { return mIsVibratorEnable; }
    void SetIsVibratorEnable(bool value);
    // The sound switch, stored under PrefsName::SoundOff; Init reads it without writing it back, so a
    // fresh store holds it only once the player has flipped it.
    bool IsSoundOff() const { return mIsSoundOff; }
    void SetIsSoundOff(bool value);
    // Start at 0 in every run; stored, never loaded.
    int DeathCount() const { return mDeathCount; }
    void SetDeathCount(int value);
    int ItemGotCount() const { return mItemGotCount; }
    void SetItemGotCount(int value);
    bool IsVideoCoinAvailable() const { return coinVideoData.chanceToday > 0; }

    void SubmitDeath() { SetDeathCount(DeathCount() + 1); }
    void UploadDeath() { SetDeathCount(kUploadedCount); }
    void SubmitItemGotCount() { SetItemGotCount(ItemGotCount() + 1); }
    void UploadItemGotCount() { SetItemGotCount(kUploadedCount); }

    // The local date as the engine's clock sees it, as stored under "LoginData" ("2026-12-22").
    static std::string TodayText();

private:
    friend class Singleton<User>;

    static constexpr int kAdFreeNum = 1;
    static constexpr int kDefaultLevelNum = 1;
    static constexpr int kGuestNumberMin = 100;
    static constexpr int kGuestNumberMax = 999;
    static constexpr int kUploadedCount = -1;
    static constexpr std::string_view kGuestPrefix = "Guest";
    static constexpr std::string_view kLoginDataKey = "LoginData";
    static constexpr std::string_view kNeedTutorialsKey = "IsNeedTutorials";
    static constexpr std::string_view kVibratorEnableKey = "mIsVibratorEnable";
    static constexpr std::string_view kDeathCountKey = "DeathCount";
    static constexpr std::string_view kItemGotCountKey = "ItemGotCount";

    User();

    static std::string GuestName();
    // The stored level, brought into the range with a warning when it lies outside.
    static int StoredLevelNum();

    bool isNoAds = false;
    int coin = 0;
    std::string mName;
    VideoCoinData coinVideoData;
    int adFreeNum = 0;
    int gold = 0;
    int playCount = 0;
    int levelNum = 0;
    int mBestScore = 0;
    bool mIsNeedTutorials = false;
    bool mIsFirstPlayGameToday = false;
    bool mIsVibratorEnable = false;
    int mDeathCount = 0;
    int mItemGotCount = 0;
    bool mIsSoundOff = false;
};

}  // namespace KaloGame
