/*
 * Turns the game's calls into events and queries for the shared analytics service. Awake starts
 * the service, holds events back while the consent question is open, listens for remote tuning and
 * tags the A/B group, in that order. The event methods build names and amounts and pass them on
 * through Design, Progression or Resource. The numeric tuning getters go through GetRemoteInt,
 * which falls back to the defaults below. The current rewarded placement ties the reward timer to
 * app pauses.
 */
#include "analytics/AnalyticsWrapper.h"

#include <charconv>
#include <string>

#include "core/Consent.h"
#include "core/SingleInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AnalyticsVocabulary.h"

namespace KaloGame {

namespace {

using services::ProgressionStatus;
using services::ResourceFlow;
namespace part = services::analytics::part;

constexpr const char* kConfigFolder = "config";
constexpr const char* kDefaultTuningFile = "tuning.json";
constexpr const char* kGroupA = "level-a";
constexpr const char* kGroupB = "level-b";

// Each default serves twice: while remote configs are not ready, and when the remote text is not a
// whole number.
constexpr int kInterstitialOrderRulerDefault = 0;
constexpr int kShowAdDefault = 1;
constexpr int kInterstitialRulerDefault = 0;
constexpr int kInterstitialStartLevelDefault = 3;
constexpr int kInterstitialIntervalDefault = 25;
constexpr int kInterstitialLevelDefault = 1;
constexpr int kParkingPopStartLevelDefault = 1;
constexpr int kDoubleRewardStartLevelDefault = 1;
constexpr int kIsShowUIBannerDefault = 0;
constexpr int kChildDirectedDefault = 0;
// Only this value of "banner" switches the backdrop on.
constexpr int kBannerOn = 1;

constexpr float kOneItem = 1.0f;
constexpr float kTimeReviveSeconds = 5.0f;
constexpr float kTwoKeys = 2.0f;

services::AnalyticsService& Service() {
    return services::AnalyticsService::Instance();
}

// The whole text as a decimal integer, or nothing.
std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // trailing text: "25" gives 25, "25s" stops at the s and gives nothing. Empty text, a leading
    // space or plus sign, and a number too large for int give nothing as well.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

void Design(std::string_view eventId) {
    Service().DesignEvent(eventId);
}

// Without part3 the event has two parts, as in PE_DoubleCoinGet, where the level moves up to
// second place. The views may point into a temporary from Decimal, which lives just until the
// calling statement ends.
void Progression(ProgressionStatus status, std::string_view part1, std::string_view part2,
                 std::optional<std::string_view> part3 = std::nullopt) {
    Service().ProgressionEvent(status, part1, part2, part3);
}

void Resource(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
              std::string_view itemId) {
    Service().ResourceEvent(flow, currency, amount, itemType, itemId);
}

std::string Decimal(int value) {
    return std::to_string(value);
}

}  // namespace

engine::Handle<AnalyticsWrapper> AnalyticsWrapper::Instance;
engine::EngineLocal<bool> AnalyticsWrapper::Inited{false};

void AnalyticsWrapper::Awake() {
    // A wrapper that does not win the claim leaves here with no listener registered, so its
    // OnDestroy takes nothing from the service.
    if (!ClaimSingleInstance(*this, Instance)) {
        return;
    }
    Service().Initialize(GetEngine(), EffectiveSettings());
    // Comes straight after Initialize so that no later step can send an event ahead of the hold.
    HoldEventsUntilConsent();
    m_configListener = Service().AddRemoteConfigsUpdatedListener(&AnalyticsWrapper::onCommandCenterUpdate);
    onCommandCenterUpdate();
    InitABTest();
    // Set last: whoever sees it true finds the service started and the group tagged.
    Inited = true;
}

void AnalyticsWrapper::HoldEventsUntilConsent() {
    // Every event carries the session, and later the player: none leaves before the player's answer.
    // Kept back, they are written once the player accepts and dropped on a refusal.
    if (!Consent::Instance().Current().AwaitingAnswer()) {
        return;
    }
    Service().HoldEvents();
    // The callback captures nothing, so it stays valid if the wrapper is destroyed before the
    // player answers, and it reads the consent at that moment rather than now.
    Consent::Instance().WhenAnswered(
        [] { Service().ReleaseHeldEvents(Consent::Instance().Current().AllowsPersonalData()); });
}

void AnalyticsWrapper::OnDestroy() {
    // The service outlives the scene's objects; it must not call into a wrapper that is gone.
    if (m_configListener) {
        Service().RemoveRemoteConfigsUpdatedListener(*m_configListener);
        m_configListener.reset();
    }
}

// An empty placement means no rewarded video is being timed, so pauses at other times leave the
// timers alone.
void AnalyticsWrapper::OnApplicationPause(bool paused) {
    if (currentRewardedVideoPlacement.empty()) {
        return;
    }
    if (paused) {
        Service().PauseTimer(currentRewardedVideoPlacement);
    } else {
        Service().ResumeTimer(currentRewardedVideoPlacement);
    }
}

services::AnalyticsSettings AnalyticsWrapper::EffectiveSettings() const {
    // Works on a copy, so Settings keeps what the scene assembly chose; a path given there wins
    // over the one derived from the engine.
    services::AnalyticsSettings settings = Settings;
    const engine::EngineSettings& engineSettings = GetEngine().Settings();
    if (settings.eventLog.empty() && !engineSettings.dataDirectory.empty()) {
        settings.eventLog = engineSettings.dataDirectory / kEventLogFileName;
    }
    if (settings.defaultTuning.empty()) {
        settings.defaultTuning = engineSettings.resourceDirectory / kConfigFolder / kDefaultTuningFile;
    }
    return settings;
}

// Does nothing but log: the getters ask the service at each call, so an update leaves no cached
// value here to refresh.
void AnalyticsWrapper::onCommandCenterUpdate() {
    engine::Log::Info("onCommandCenterUpdate");
    if (!Service().IsRemoteConfigsReady()) {
        engine::Log::Info("IsCommandCenterReady false");
    }
}

void AnalyticsWrapper::InitABTest() {
    // The member hides the type of the same name inside the class, hence the KaloGame:: prefix.
    // Init also seeds the shared random generator, so running this again mid-game would reseed it
    // for the whole game.
    ABTest = KaloGame::ABTest();
    ABTest.Init();
    Service().SetCustomDimension01(ABTest.UseALevel.Value() ? kGroupA : kGroupB);
}

// With a default of 25, remote "30" gives 30 and "30s" gives 25. There is no range check: "-5"
// comes back as -5, so callers must cope with negative values.
int AnalyticsWrapper::GetRemoteInt(std::string_view key, int defaultValue) {
    if (!Service().IsRemoteConfigsReady()) {
        return defaultValue;
    }
    const std::string text = Service().GetRemoteConfigsValueAsString(key, Decimal(defaultValue));
    return ParseDecimal(text).value_or(defaultValue);
}

std::string AnalyticsWrapper::GetRemoteString(std::string_view key, std::string_view defaultValue) {
    if (!Service().IsRemoteConfigsReady()) {
        return std::string(defaultValue);
    }
    return Service().GetRemoteConfigsValueAsString(key, defaultValue);
}

int AnalyticsWrapper::InterstitialOrderRuler() {
    return GetRemoteInt("in_order", kInterstitialOrderRulerDefault);
}
// Any value but 0 gives true, 2 and -1 included.
bool AnalyticsWrapper::ShowAd() {
    return GetRemoteInt("show_ad", kShowAdDefault) != 0;
}
int AnalyticsWrapper::InterstitialRuler() {
    return GetRemoteInt("in_ruler", kInterstitialRulerDefault);
}
int AnalyticsWrapper::InterstitialStartLevel() {
    return GetRemoteInt("in_startlv", kInterstitialStartLevelDefault);
}
int AnalyticsWrapper::InterstitialInterval() {
    return GetRemoteInt("in_interval", kInterstitialIntervalDefault);
}
int AnalyticsWrapper::InterstitialLevel() {
    return GetRemoteInt("in_played", kInterstitialLevelDefault);
}
int AnalyticsWrapper::ParkingPopStartLevel() {
    return GetRemoteInt("parking_lv", kParkingPopStartLevelDefault);
}
int AnalyticsWrapper::DoubleRewardStartLevel() {
    return GetRemoteInt("d_rw_lv", kDoubleRewardStartLevelDefault);
}
// Stricter than ShowAd: just the value 1 gives true, so a remote 2 leaves it false.
bool AnalyticsWrapper::IsShowUIBanner() {
    return GetRemoteInt("banner", kIsShowUIBannerDefault) == kBannerOn;
}

bool AnalyticsWrapper::ChildDirected() {
    return GetRemoteInt("child_directed", kChildDirectedDefault) != 0;
}

void AnalyticsWrapper::StartRewardTimer(std::string_view adid) {
    currentRewardedVideoPlacement = adid;
    Service().StartTimer(adid);
}

int64_t AnalyticsWrapper::StopRewardTimer(std::string_view adid) {
    const int64_t milliseconds = Service().StopTimer(adid);
    // Cleared after the stop, since adid may be a view of this very string; from here on app
    // pauses touch no timer.
    currentRewardedVideoPlacement.clear();
    return milliseconds;
}

void AnalyticsWrapper::DE_Enter() {
    Design("homepage:enter");
}
void AnalyticsWrapper::DE_Sound() {
    Design("homepage:set:sound");
}
void AnalyticsWrapper::DE_Vibrate() {
    Design("homepage:set:vibrate");
}
void AnalyticsWrapper::DE_Shop() {
    Design("homepage:shop");
}
void AnalyticsWrapper::DE_ShopRandom() {
    Design("homepage:shop:random");
}
void AnalyticsWrapper::DE_ShopSelect(int id) {
    Design("homepage:shop:skin_" + Decimal(id));
}
void AnalyticsWrapper::DE_PushEnter() {
    Design("push:enter");
}
// Level 12 with a dead count of 3 is sent as "homePage:gamePage:repeat:repeat_12:3".
void AnalyticsWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
    Design("homePage:gamePage:repeat:repeat_" + Decimal(level) + ":" + Decimal(dead));
}
void AnalyticsWrapper::OnUserEnterMainPageClickButtonDesignEvent() {
    Design("homePage: enter");
}

// Start, complete and fail send the same three parts, ending in "12" for level 12. The status
// alone tells them apart, so a change to the parts belongs in all three.
void AnalyticsWrapper::OnProgressionStart(int levelNumber) {
    Progression(ProgressionStatus::Start, part::kGame, part::kLevel, Decimal(levelNumber));
}
void AnalyticsWrapper::OnProgressionComplete(int levelNumber) {
    Progression(ProgressionStatus::Complete, part::kGame, part::kLevel, Decimal(levelNumber));
}
void AnalyticsWrapper::OnProgressionFailScore(int levelNumber) {
    Progression(ProgressionStatus::Fail, part::kGame, part::kLevel, Decimal(levelNumber));
}
void AnalyticsWrapper::OnProgressionClickNextLevel(int levelNumber) {
    engine::Log::Info("next level:" + Decimal(levelNumber));
    Progression(ProgressionStatus::Complete, part::kResultPage, part::kNextLevel, Decimal(levelNumber));
}
// The level leads here and the skin id comes last, unlike the other three-part events, which end
// with the level.
void AnalyticsWrapper::CompleteLevelSkin(int level, int skinId) {
    Progression(ProgressionStatus::Complete, Decimal(level), part::kSkin, Decimal(skinId));
}
void AnalyticsWrapper::PE_ResetClick(int level) {
    Progression(ProgressionStatus::Complete, "continuePage", "replay", Decimal(level));
}
void AnalyticsWrapper::PE_ResetClickCount(int level, int count) {
    Progression(ProgressionStatus::Complete, "continuePage2", Decimal(count), Decimal(level));
}
void AnalyticsWrapper::PE_UndoClick(int level) {
    Progression(ProgressionStatus::Complete, part::kContinuePage3, "Undo", Decimal(level));
}
void AnalyticsWrapper::PE_SkinRewardClick(bool b, int level) {
    Progression(ProgressionStatus::Complete, "Skin_get", b ? "use" : "no", Decimal(level));
}
void AnalyticsWrapper::PE_SKinRewardGet(int level) {
    Progression(ProgressionStatus::Complete, "SkinGet_page", Decimal(level));
}
// PE_ResetClick and PE_CoinReive use "continuePage" as well: the Fail status sets this apart from
// the first, and the middle part from the second.
void AnalyticsWrapper::PE_CoinReviveClick(bool b, int level) {
    Progression(ProgressionStatus::Fail, "continuePage", b ? "gold" : "no", Decimal(level));
}
void AnalyticsWrapper::PE_VideoReviveClick(bool b, int level) {
    Progression(ProgressionStatus::Fail, "Continue_get", b ? "video" : "no", Decimal(level));
}
void AnalyticsWrapper::PE_VideoRevive(int level) {
    Progression(ProgressionStatus::Fail, "ContinueGet_page", "life_video", Decimal(level));
}
void AnalyticsWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
    Progression(ProgressionStatus::Complete, "ReplayPage", "carry", Decimal(level));
}
void AnalyticsWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
    Progression(ProgressionStatus::Fail, "ReplayPage2", "replay", Decimal(level));
}
void AnalyticsWrapper::PE_DoubleCoinClick(bool b, int level) {
    Progression(ProgressionStatus::Complete, part::kResultPage, b ? "rewardVideo" : "no", Decimal(level));
}
void AnalyticsWrapper::PE_TreasureClick(bool b, int level) {
    Progression(ProgressionStatus::Complete, "treasurePage", b ? "video" : "no", Decimal(level));
}
void AnalyticsWrapper::PE_DoubleCoinGet(int level) {
    Progression(ProgressionStatus::Complete, "rewardVideo_page", Decimal(level));
}
void AnalyticsWrapper::PE_TreasureGet(int level) {
    Progression(ProgressionStatus::Complete, "treasureGet_page", Decimal(level));
}
void AnalyticsWrapper::PE_CoinReive(int level) {
    Progression(ProgressionStatus::Fail, "continuePage", "life_get", Decimal(level));
}
void AnalyticsWrapper::PE_SkipClick(int level) {
    Progression(ProgressionStatus::Complete, "skip_get", "click", Decimal(level));
}
void AnalyticsWrapper::PE_ParkClick(int level) {
    Progression(ProgressionStatus::Complete, "park_get", "click", Decimal(level));
}
// The level comes first here and the flag second, the reverse of PE_TreasureClick. int and bool
// convert to each other silently, so swapped arguments compile: (true, 12) would be sent as level
// 1 with "rewardVideo".
void AnalyticsWrapper::PE_GoldClick(int level, bool click) {
    Progression(ProgressionStatus::Complete, "gold_get", click ? "rewardVideo" : "no", Decimal(level));
}
void AnalyticsWrapper::PE_Skip(int level) {
    Progression(ProgressionStatus::Complete, "skip_get", "videoAd", Decimal(level));
}
void AnalyticsWrapper::PE_ReviveTimeClick(bool b, int level) {
    Progression(ProgressionStatus::Fail, "timePage", b ? "timevideo" : "no", Decimal(level));
}
void AnalyticsWrapper::PE_ReviveTime(int level) {
    Progression(ProgressionStatus::Fail, "timevideo_Page", "time_video", Decimal(level));
}
void AnalyticsWrapper::PE_ChallengeFail(int level, bool isTimeout) {
    Progression(ProgressionStatus::Fail, part::kContinuePage3, isTimeout ? part::kTimeout : part::kBomb,
                Decimal(level));
}

void AnalyticsWrapper::RE_VideoSkin() {
    Resource(ResourceFlow::Source, "skin", kOneItem, "Skin_get", "videoAd");
}
void AnalyticsWrapper::RE_VideRevive() {
    Resource(ResourceFlow::Source, "life", kOneItem, "Continue", "videoAd");
}
// The amount is a number of seconds, 5, not a count of items.
void AnalyticsWrapper::RE_TimeRevive() {
    Resource(ResourceFlow::Source, "time", kTimeReviveSeconds, "continue", "videoAd");
}
// The cost goes in as a positive amount, with Sink marking it as spent: skin 7 for 500 gives 500
// gold and the id "skin_7".
void AnalyticsWrapper::RE_ShopBuySkin(int skinid, int cost) {
    Resource(ResourceFlow::Sink, "gold", static_cast<float>(cost), "skin", "skin_" + Decimal(skinid));
}
void AnalyticsWrapper::RE_VideoDoubleCoin() {
    Resource(ResourceFlow::Source, "chance", kOneItem, "bonus_coins", "videoAd");
}
void AnalyticsWrapper::RE_VideoTwoKey() {
    Resource(ResourceFlow::Source, "key", kTwoKeys, "key_get", "videoAd");
}
void AnalyticsWrapper::RE_ShopVideoSkin() {
    Resource(ResourceFlow::Source, "skin", kOneItem, "skin_get", "ramdom_video");
}
// Reports the life gained, as RE_VideRevive does; the gold appears as the way it was paid for, not
// as an amount spent.
void AnalyticsWrapper::RE_CoinRevive() {
    Resource(ResourceFlow::Source, "life", kOneItem, "continue", "gold");
}
void AnalyticsWrapper::RE_VideoSkip() {
    Resource(ResourceFlow::Source, "skip", kOneItem, "skip_get", "videoAd");
}

}  // namespace KaloGame
