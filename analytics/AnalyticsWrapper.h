#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/ABTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Handle.h"
#include "platform/services/AnalyticsService.h"

namespace KaloGame {

// The game's one way into the analytics service: starts it, assigns and tags the A/B group, reads the
// remote tuning values, times rewarded videos, and sends the game's design, progression and resource
// events.
class AnalyticsWrapper final : public engine::Component {
public:
    // The event log's file name in the data folder.
    static constexpr std::string_view kEventLogFileName = "analytics.jsonl";

    static engine::Handle<AnalyticsWrapper> Instance;
    static engine::EngineLocal<bool> Inited;

    KaloGame::ABTest ABTest;
    std::string currentRewardedVideoPlacement;
    // Set by the scene assembly before the wrapper wakes. Left empty, the event log goes to
    // analytics.jsonl in the engine's data folder (in memory only without one) and the default tuning
    // is config/tuning.json in the engine's resources.
    services::AnalyticsSettings Settings;

    static void onCommandCenterUpdate();
    void InitABTest();

    // Remote tuning, read from the service at every access.
    static int GetRemoteInt(std::string_view key, int defaultValue);
    static std::string GetRemoteString(std::string_view key, std::string_view defaultValue);
    static int InterstitialOrderRuler();
    static bool ShowAd();
    static int InterstitialRuler();
    static int InterstitialStartLevel();
    static int InterstitialInterval();
    static int InterstitialLevel();
    static int ParkingPopStartLevel();
    static int DoubleRewardStartLevel();
    static bool IsShowUIBanner();
    // Whether the ad networks are to treat the game as directed at children ("child_directed", off).
    static bool ChildDirected();

    // Rewarded-video play time, under the unit id; paused while the app is.
    void StartRewardTimer(std::string_view adid);
    int64_t StopRewardTimer(std::string_view adid);

    void DE_Enter();
    void DE_Sound();
    void DE_Vibrate();
    void DE_Shop();
    void DE_ShopRandom();
    void DE_ShopSelect(int id);
    void DE_PushEnter();
    void HomePageGamePageLevelRepeatDead(int level, int dead);
    void OnUserEnterMainPageClickButtonDesignEvent();

    void OnProgressionStart(int levelNumber);
    void OnProgressionComplete(int levelNumber);
    void OnProgressionFailScore(int levelNumber);
    void OnProgressionClickNextLevel(int levelNumber);
    void CompleteLevelSkin(int level, int skinId);
    void PE_ResetClick(int level);
    void PE_ResetClickCount(int level, int count);
    void PE_UndoClick(int level);
    void PE_SkinRewardClick(bool b, int level);
    void PE_SKinRewardGet(int level);
    void PE_CoinReviveClick(bool b, int level);
    void PE_VideoReviveClick(bool b, int level);
    void PE_VideoRevive(int level);
    void PE_SuccessPageInterstitialOnClickNext(int level);
    void PE_FailPageInterstitialOnClickRestart(int level);
    void PE_DoubleCoinClick(bool b, int level);
    void PE_TreasureClick(bool b, int level);
    void PE_DoubleCoinGet(int level);
    void PE_TreasureGet(int level);
    void PE_CoinReive(int level);
    void PE_SkipClick(int level);
    void PE_ParkClick(int level);
    void PE_GoldClick(int level, bool click);
    void PE_Skip(int level);
    void PE_ReviveTimeClick(bool b, int level);
    void PE_ReviveTime(int level);
    void PE_ChallengeFail(int level, bool isTimeout);

    void RE_VideoSkin();
    void RE_VideRevive();
    void RE_TimeRevive();
    void RE_ShopBuySkin(int skinid, int cost);
    void RE_VideoDoubleCoin();
    void RE_VideoTwoKey();
    void RE_ShopVideoSkin();
    void RE_CoinRevive();
    void RE_VideoSkip();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    services::AnalyticsSettings EffectiveSettings() const;
    void HoldEventsUntilConsent();

    std::optional<int> m_configListener;
};

}  // namespace KaloGame
