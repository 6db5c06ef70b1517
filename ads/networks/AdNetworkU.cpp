/*
 * Shows one SDK's ads in two halves: a show call checks readiness, asks the SDK to show and keeps
 * the task, and the SDK's listener callbacks settle that task later. InitSdkParams must run before
 * Init, because Init uses the game id and rewarded placements it sets. For interstitial and
 * rewarded ads, one pointer holds the task a finish reports to and another the task whose ad is on
 * screen; HandOn points the first back at the second when a new show is refused. After a finish of
 * either kind, whatever its result, the placement is loaded again for the next show.
 */
#include "ads/networks/AdNetworkU.h"

#include <algorithm>
#include <string>

#include "ads/AdEvent.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/BannerLayout.h"
#include "ads/networks/AdapterSupport.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/services/adnetworks/NetworkUBanner.h"

namespace KaloGame {

namespace {
// Our account with network U: a game id per platform, one placement per kind on every platform.
constexpr std::string_view kName = "netu";
// Fills gameId from construction until InitSdkParams picks the platform's id.
constexpr std::string_view kDefaultGameId = "4127300";
constexpr std::string_view kAndroidGameId = "4127305";
constexpr std::string_view kOtherGameId = "4127304";
constexpr std::string_view kBannerPlacementId = "kalo_banner";
constexpr std::string_view kVideoPlacementId = "kalo_break";
constexpr std::string_view kSkinRewardPlacementId = "kalo_skin_reward";

// The banner strip's fixed-height form, for the network's 50-unit banner.
constexpr int kBannerStripForm = 35;

// How the two full-screen kinds differ in their show.
struct VideoShow {
    std::string_view operation;
    AdType type;
    std::string_view separator;
};
constexpr VideoShow kInterstitialShow{"ShowInterstitial", AdType::Interstitial,
                                      "videoId show ----------------------- "};
constexpr VideoShow kRewardedShow{"ShowRewardedVideo", AdType::RewardedVideo,
                                  "rewardedId show ----------------------- "};

std::string Flag(bool value) {
    return value ? "True" : "False";
}

// Shows `shownId` when it is ready; false when it is not, and the caller hands its request on.
bool ShowVideo(const VideoShow& kind, const std::string& shownId, bool ready, std::string_view eventId,
               int idIdx) {
    // Logged before the check, so a refused show leaves its readiness in the log too.
    Logger::Log("[" + std::string(kind.operation) + "] NetworkUAds::IsReady(" + shownId +
                "): " + Flag(ready));
    if (!ready) {
        // The event carries eventId, not shownId. The two differ for a rewarded placement without
        // an id of its own, where a fallback is shown but the event's id is empty.
        AdEvent(AdAction::FailedShow, kind.type, kName, eventId);
        return false;
    }
    services::NetworkUAds::Show(shownId);
    Logger::Log(kind.separator);
    AdEvent(AdAction::Show, kind.type, kName, eventId);
    LogShowDone(kind.operation, Advertiser::NetworkU, idIdx);
    return true;
}

// A finished or skipped banner or interstitial served its task; a failed one hands it on.
void ServeOrHandOn(const std::shared_ptr<AdTask>& task, services::NetworkUShowResult result) {
    // The task is null until the first show call of its kind, and a finish then has nobody to
    // report to.
    if (!task) {
        return;
    }
    if (result == services::NetworkUShowResult::Failed) {
        task->ReqNextAd();
    } else {
        task->OnAdCompletedSuccess(Advertiser::NetworkU);
    }
}

// A finish tells the trace how the entry answered when no start came first: a failed show with the SDK's
// last error, else a fill.
void TraceFinish(const std::shared_ptr<AdTask>& task, const std::string& placementId,
                 services::NetworkUShowResult result, const std::string& lastError) {
    if (result == services::NetworkUShowResult::Failed) {
        TraceFailed(task, placementId, lastError);
    } else {
        TraceFilled(task, placementId);
    }
}

// Null while there is no ad manager instance, so callers must check before they touch the layout.
BannerLayout* UIBanner() {
    return Ads::Instance ? Ads::Instance->UIBanner() : nullptr;
}
}  // namespace

// rewardIds stays empty here; until InitSdkParams fills it, no placement counts as rewarded and
// the rewarded lookup gives an empty id.
AdNetworkU::AdNetworkU()
    : gameId(kDefaultGameId), placementId_banner(kBannerPlacementId), placementId_video(kVideoPlacementId) {}

std::string_view AdNetworkU::Name() const {
    return kName;
}

// Replaces all ids at once, so a repeated call gives the same state. On Android gameId becomes
// "4127305", on any other platform "4127304".
void AdNetworkU::InitSdkParams() {
    const bool android = RunsOnAndroid();
    gameId = android ? kAndroidGameId : kOtherGameId;
    placementId_banner = kBannerPlacementId;
    placementId_video = kVideoPlacementId;
    rewardIds = {{AdPlacement::SkinReward, std::string(kSkinRewardPlacementId)}};
}

AdUnits AdNetworkU::Units() const {
    AdUnits units{{placementId_banner}, {placementId_video}, {}};
    for (const auto& [placement, id] : rewardIds) {
        // Each rewarded placement gets a list of one id, to fit the per-unit lists that AdUnits
        // holds.
        units.rewarded[placement] = {id};
    }
    return units;
}

engine::Routine AdNetworkU::Init() {
    const bool supported = services::NetworkUAds::IsSupported();
    Logger::Log("NetworkU IsSupported: " + Flag(supported));
    if (!supported) {
        // On an unsupported platform the routine ends before the listener is added and before any
        // load starts.
        co_return;
    }
    Logger::Log("NetworkU gameId: " + gameId);
    services::NetworkUAds::Initialize(gameId);
    services::NetworkUAds::AddListener(*this);
    LoadOf(placementId_video).Load();
    // Spreads the start-up loads: the interstitial's goes out at once, the rewarded ones after a
    // random pause of 1 to 2.5 seconds.
    co_await engine::WaitSeconds{PreloadPauseSeconds()};
    for (const auto& reward : rewardIds) {
        LoadOf(reward.second).Load();
    }
    Logger::Log("NetworkU IsInitialized: " + Flag(services::NetworkUAds::IsInitialized()));
}

bool AdNetworkU::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_bannerTask = task;
    // Asks the SDK directly instead of HoldsFill, because LoadOf is called only for video
    // placements and the banner therefore has no load deadline to check.
    if (!services::NetworkUAds::IsReady(placementId_banner)) {
        AdEvent(AdAction::FailedShow, AdType::Banner, kName, placementId_banner);
        TraceNotReady(m_bannerTask, placementId_banner);
        m_bannerTask->ReqNextAd();
        return false;
    }
    services::NetworkUBanner::SetPosition(services::NetworkUBannerPosition::BottomCenter);
    services::NetworkUBanner::Show(placementId_banner);
    AdEvent(AdAction::Show, AdType::Banner, kName, placementId_banner);
    if (BannerLayout* layout = UIBanner()) {
        layout->ResetSize(kBannerStripForm);
    }
    LogShowDone("ShowBanner", Advertiser::NetworkU, idIdx);
    return true;
}

// Hiding also requests the next banner fill, which a later ShowBanner finds through IsReady.
void AdNetworkU::HideBanner() {
    services::NetworkUBanner::Hide(true);
    services::NetworkUBanner::Load(placementId_banner);
}

bool AdNetworkU::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_interstitialTask = task;
    // HoldsFill is evaluated before ShowVideo runs, so a fill that came after its deadline is
    // refused here even if the SDK reports it ready.
    if (!ShowVideo(kInterstitialShow, placementId_video, HoldsFill(placementId_video), placementId_video,
                   idIdx)) {
        TraceNotReady(task, placementId_video);
        // m_interstitialTask was already overwritten above. If an earlier interstitial is still on
        // screen, HandOn puts that ad's task back, so its finish does not reach the refused
        // request.
        HandOn(task, m_interstitialTask, m_interstitialOnScreen);
        return false;
    }
    // Set only after an accepted show; a refused one must leave the task of the ad on screen in
    // place.
    m_interstitialOnScreen = task;
    return true;
}

bool AdNetworkU::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_rewardedTask = task;
    const AdPlacement placement = task->Placement;
    const std::string shownId = GetPlacementId(placement);
    // For SkinReward both ids are "kalo_skin_reward". For a rewarded placement missing from
    // rewardIds, the SDK is asked for the fallback "kalo_skin_reward" while the events carry "".
    if (!ShowVideo(kRewardedShow, shownId, HoldsFill(shownId), GetPlacementId(placement, idIdx).value_or(""),
                   idIdx)) {
        TraceNotReady(task, shownId);
        HandOn(task, m_rewardedTask, m_rewardedOnScreen);
        return false;
    }
    m_rewardedOnScreen = task;
    return true;
}

// Resolves the id the same way as ShowRewardedVideo, so a placement without its own id is ready
// when the fallback is.
bool AdNetworkU::IsRewardedVideoReady(AdPlacement placement) {
    return HoldsFill(GetPlacementId(placement));
}

bool AdNetworkU::HoldsFill(const std::string& placementId) const {
    if (!services::NetworkUAds::IsReady(placementId)) {
        return false;
    }
    const auto found = m_loads.find(placementId);
    // A placement with no entry in m_loads has no deadline that could have passed, so the SDK's
    // own answer stands.
    return found == m_loads.end() || !found->second.TimedOut();
}

// Creates the load record on first use and returns the same one afterwards. The ad type is fixed
// at that moment from rewardIds, so a rewarded id must be in the map before its first call.
// References stay valid as more placements are added, since std::map does not move its elements.
FullScreenLoad& AdNetworkU::LoadOf(const std::string& placementId) {
    if (const auto found = m_loads.find(placementId); found != m_loads.end()) {
        return found->second;
    }
    const AdType type = IsRewardPlacementId(placementId) ? AdType::RewardedVideo : AdType::Interstitial;
    // The hooks copy the id, because they are kept in m_loads and outlive the caller's reference.
    FullScreenLoad::Hooks hooks{[placementId] { services::NetworkUAds::Load(placementId); },
                                [placementId] { return services::NetworkUAds::IsReady(placementId); },
                                {}};
    return m_loads.try_emplace(placementId, Advertiser::NetworkU, type, placementId, std::move(hooks))
        .first->second;
}

void AdNetworkU::OnAdsReady(const std::string& placementId) {
    // Looks up without creating: a ready report for a placement that was never loaded through
    // LoadOf, such as the banner, is ignored.
    if (const auto found = m_loads.find(placementId); found != m_loads.end()) {
        found->second.Filled();
    }
}

void AdNetworkU::OnAdsDidError(const std::string& message) {
    // A newer error overwrites the older one, and the next finish clears it.
    m_lastError = message;
}

void AdNetworkU::OnAdsDidStart(const std::string& placementId) {
    const std::shared_ptr<AdTask>& shown = ShownTask(placementId);
    // The SDK reports no separate fill for a show, so the start is traced as the fill first and as
    // the impression second.
    TraceFilled(shown, placementId);
    TraceImpression(shown, placementId);
}

const std::shared_ptr<AdTask>& AdNetworkU::ShownTask(const std::string& placementId) const {
    // Static because the function returns a reference; a local null pointer would be gone by the
    // time the caller reads it.
    static const std::shared_ptr<AdTask> kNone;
    if (placementId == placementId_banner) {
        return m_bannerTask;
    }
    if (IsRewardPlacementId(placementId)) {
        return m_rewardedOnScreen;
    }
    // An unknown placement yields the null task, which the trace helpers skip.
    return placementId == placementId_video ? m_interstitialOnScreen : kNone;
}

void AdNetworkU::OnAdsDidFinish(const std::string& placementId, services::NetworkUShowResult result) {
    // Must come before the resets below, since ShownTask refers to the very pointers they clear.
    TraceFinish(ShownTask(placementId), placementId, result, m_lastError);
    // An error names the show it comes before, never a later one.
    m_lastError.clear();
    if (placementId == placementId_banner) {
        // The banner placement is loaded again by the next HideBanner only.
        ServeOrHandOn(m_bannerTask, result);
        return;
    }
    if (IsRewardPlacementId(placementId)) {
        OnRewardedFinished(placementId, result);
        // Cleared once the result is delivered, so a later refused show no longer restores this
        // finished task through HandOn.
        m_rewardedOnScreen.reset();
        LoadOf(placementId).Load();
        return;
    }
    // A placement that is none of the adapter's own falls through with no task told and no load
    // started.
    if (placementId == placementId_video) {
        ServeOrHandOn(m_interstitialTask, result);
        m_interstitialOnScreen.reset();
        LoadOf(placementId).Load();
    }
}

void AdNetworkU::OnRewardedFinished(const std::string& placementId,
                                    services::NetworkUShowResult result) const {
    switch (result) {
        case services::NetworkUShowResult::Failed:
            Logger::LogError("Video failed to show");
            if (m_rewardedTask) {
                m_rewardedTask->ReqNextAd();
            }
            break;
        case services::NetworkUShowResult::Skipped:
            Logger::LogWarning("Video was skipped - Do NOT reward the player");
            if (m_rewardedTask) {
                // A skip still completes the request, with false for the reward, so no further
                // network is asked.
                m_rewardedTask->OnAdCompletedSuccess(false, Advertiser::NetworkU);
            }
            break;
        case services::NetworkUShowResult::Finished:
            // The request hears of the reward first, so that what the player earned is kept before any
            // line says it was earned, as networks A and F do.
            if (m_rewardedTask) {
                m_rewardedTask->OnAdCompletedSuccess(true, Advertiser::NetworkU);
            }
            Logger::Log("Video completed - Offer a reward to the player");
            TraceReward(m_rewardedTask, placementId);
            AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, kName, placementId);
            break;
    }
}

// Gives only a placement's own id and nullopt for an unlisted rewarded one, whereas the
// one-argument overload falls back to another rewarded id.
std::optional<std::string> AdNetworkU::GetPlacementId(AdPlacement placement, int /*idx*/) const {
    switch (placement) {
        case AdPlacement::Interstitial:
            return placementId_video;
        case AdPlacement::Banner:
            return placementId_banner;
        default:
            if (const auto found = rewardIds.find(placement); found != rewardIds.end()) {
                return found->second;
            }
            return std::nullopt;
    }
}

std::string AdNetworkU::GetPlacementId(AdPlacement placement) const {
    // Searches rewardIds alone, so even Interstitial or Banner would get the first rewarded id
    // here.
    if (const auto found = rewardIds.find(placement); found != rewardIds.end()) {
        return found->second;
    }
    // With no rewarded placement at all (before InitSdkParams) there is nothing to show: no id is ready.
    return rewardIds.empty() ? std::string() : rewardIds.begin()->second;
}

// Scans the values because the map is keyed by placement while SDK callbacks carry only the id
// string.
bool AdNetworkU::IsRewardPlacementId(const std::string& placementId) const {
    return std::any_of(rewardIds.begin(), rewardIds.end(),
                       [&placementId](const auto& reward) { return reward.second == placementId; });
}

}  // namespace KaloGame
