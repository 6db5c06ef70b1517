/*
 * Starts the ad networks once consent is answered, keeps the waterfalls in step with the
 * configured orders and runs the ad requests. A show call re-sorts its waterfall, wraps it in an
 * AdTask and passes it to Run, which holds the task in m_tasks until OnTaskCompleted removes it.
 * Waterfall entries point at the adapters in m_ads, so sorting comes after the adapters are
 * created. Interstitial pacing rests on the time and level noted by PlayedInterstitialAds.
 */
#include "ads/Ads.h"

#include <algorithm>
#include <utility>

#include "ads/AdPrivacy.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/MediationTrace.h"
#include "ads/Waterfall.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/Consent.h"
#include "core/Logger.h"
#include "core/SingleInstance.h"
#include "core/ToastMessage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace KaloGame {

namespace {
// Far enough below any level that level pacing is held back by the start level alone.
constexpr int kNoInterstitialLevel = -100;
}  // namespace

engine::Handle<Ads> Ads::Instance;

// An object that fails to claim the instance skips Init, so it starts no networks and registers no
// consent callbacks.
void Ads::Awake() {
    if (!ClaimSingleInstance(*this, Instance)) {
        return;
    }
    Init();
}

void Ads::OnDestroy() {
    for (const std::unique_ptr<AdBase>& adapter : m_ads) {
        adapter->OnDestroy();
    }
    // A second manager that lost the claim must not clear the handle of the one in use.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void Ads::Init() {
    ToastMessage::Instance().Init();
    AdsRemoteConfig::Init();
    // The networks hear of the device only once the player has answered where that is asked.
    Consent::Instance().WhenAnswered([self = engine::Handle<Ads>(this)] {
        if (Ads* live = self.Get()) {
            live->StartNetworks();
        }
    });
    // A changed answer reaches every network before its next request.
    Consent::Instance().Watch([self = engine::Handle<Ads>(this)] {
        if (Ads* live = self.Get()) {
            live->SendPrivacySignals();
        }
    });
}

void Ads::SendPrivacySignals() const {
    for (const std::unique_ptr<AdBase>& adapter : m_ads) {
        // The qualification is needed: inside the class the plain name finds the member function,
        // which takes no argument.
        KaloGame::SendPrivacySignals(adapter->Advertiser());
    }
}

void Ads::StartNetworks() {
    m_ads.clear();
    for (const AdapterFactory& create : AdapterClasses) {
        std::unique_ptr<AdBase> adapter = create();
        // The network is known only from the adapter itself, so a disabled one is created, asked
        // and dropped at the end of the pass, before it gets signals or starts.
        if (std::find(adDisabled.begin(), adDisabled.end(), adapter->Advertiser()) != adDisabled.end()) {
            continue;
        }
        AdBase& added = *m_ads.emplace_back(std::move(adapter));
        // The signals go first, then the unit ids, then the start: Init preloads ads, which needs
        // both in place.
        KaloGame::SendPrivacySignals(added.Advertiser());
        added.InitSdkParams();
        StartRoutine(added.Init());
    }
    // These run after the loop because parsing an order matches it against the adapters in m_ads.
    SortBanner();
    SortInterstitial();
    SortRewardedVideo();
    InitControl();
}

// Every parse overwrites m_tmp, so the caller has to copy the result before it parses another
// order.
void Ads::ParseCfg(std::string_view cs) {
    m_tmp = ParseWaterfall(cs, m_ads);
}

void Ads::SortInPlace(std::string_view logPrefix, const std::string& order, std::string& lastCfg,
                      const std::vector<Advertiser>& disabled, Waterfall& list) {
    Logger::Log(std::string(logPrefix) + order);
    // A blank or unchanged order keeps the current entries. Because only the order text is
    // compared, the disabled networks are applied when a new text arrives.
    if (IsBlank(order) || order == lastCfg) {
        return;
    }
    ParseCfg(order);
    RemoveNetworks(m_tmp, disabled);
    // Assigning into the existing vector keeps the object that running tasks share; lastCfg
    // follows last, so an order counts as applied only once the list holds it.
    list.assign(m_tmp.begin(), m_tmp.end());
    lastCfg = order;
}

void Ads::SortBanner() {
    SortBannerBy(AdsRemoteConfig::GetBannerOrder());
}

void Ads::SortBannerBy(const std::string& order) {
    SortInPlace("SortBanner: ", order, m_lastBannerCfg, bannerDisabled, *m_bannerAds);
}

void Ads::SortInterstitial() {
    SortInterstitialBy(AdsRemoteConfig::GetInterstitialOrder());
}

void Ads::SortInterstitialBy(const std::string& order) {
    SortInPlace("SortInterstitial: ", order, m_lastInterstitialCfg, interstitialDisabled, *m_interstitialAds);
}

void Ads::SortRewardedVideo() {
    // Placements not listed here get no waterfall of their own; RewardedWaterfall decides what
    // they walk.
    for (const AdPlacement placement : rewardedVideoPlacements) {
        SortRewardedVideoBy(placement, AdsRemoteConfig::GetRewardedVideoOrder(placement));
    }
}

void Ads::SortRewardedVideoBy(AdPlacement placement, const std::string& order) {
    Logger::Log("SortRewardedVideo: " + order);
    if (IsBlank(order)) {
        return;
    }
    // Orders are remembered per placement, so the same text for two placements still builds a list
    // for each.
    const auto last = m_lastRewardedVideoCfg.find(placement);
    if (last != m_lastRewardedVideoCfg.end() && last->second == order) {
        return;
    }
    ParseCfg(order);
    RemoveNetworks(m_tmp, rewardedVideoDisabled);
    // A new list: a rewarded task that runs keeps walking the one it started with.
    m_rewardedVideoAds[placement] = std::make_shared<Waterfall>(m_tmp);
    m_lastRewardedVideoCfg[placement] = order;
}

Ads::SlotWaterfall Ads::NextWaterfall(AdPlacement slot) {
    // One lookup serves both the sorting and the result, so the reported origin belongs to the
    // order that was just applied.
    AdsRemoteConfig::OrderLookup order = AdsRemoteConfig::LookUpOrder(slot);
    switch (slot) {
        case AdPlacement::Banner:
            SortBannerBy(order.order);
            return {std::move(order), *m_bannerAds, bannerDisabled};
        case AdPlacement::Interstitial:
            SortInterstitialBy(order.order);
            return {std::move(order), *m_interstitialAds, interstitialDisabled};
        default: {
            SortRewardedVideoBy(slot, order.order);
            const std::shared_ptr<Waterfall> waterfall = RewardedWaterfall(slot);
            // The entries are copied, so the result stays as it is when a later sort changes the
            // waterfall.
            return {std::move(order), waterfall ? *waterfall : Waterfall{}, rewardedVideoDisabled};
        }
    }
}

void Ads::ShowBanner(AdCallback callback) {
    engine::Log::Info("ShowBanner");
    SortBanner();
    Logger::Log("ShowBanner: " + WaterfallText(*m_bannerAds));
    Run(std::make_shared<AdTask>(AdType::Banner, m_bannerAds, std::move(callback)));
}

void Ads::HideBanner() {
    // A network listed with two units is called twice, so HideBanner has to tolerate repeated
    // calls; networks dropped from the waterfall are not called.
    for (const AdShow& entry : *m_bannerAds) {
        entry.AdBase->HideBanner();
    }
}

void Ads::ShowInterstitial(AdCallback callback) {
    engine::Log::Info("ShowInterstitial");
    SortInterstitial();
    Logger::Log("ShowInterstitial: " + WaterfallText(*m_interstitialAds));
    Run(std::make_shared<AdTask>(AdType::Interstitial, m_interstitialAds, std::move(callback)));
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement, RewardEarned onEarned) {
    engine::Log::Info("ShowRewardedVideo");
    SortRewardedVideo();
    // With no rewarded waterfall at all the request walks an empty one and fails, as the callers expect.
    std::shared_ptr<Waterfall> waterfall = RewardedWaterfall(placement);
    if (waterfall == nullptr) {
        waterfall = std::make_shared<Waterfall>();
    }
    Logger::Log("ShowRewardedVideo<" + std::string(ValueName(placement)) + ">: " + WaterfallText(*waterfall));
    auto task = std::make_shared<AdTask>(AdType::RewardedVideo, std::move(waterfall), std::move(callback));
    // Set before Run, because the trace and the adapters receive the task from there on.
    task->Placement = placement;
    task->OnRewardEarned = std::move(onEarned);
    Run(task);
}

std::shared_ptr<Ads::Waterfall> Ads::RewardedWaterfall(AdPlacement placement) const {
    if (const auto own = m_rewardedVideoAds.find(placement); own != m_rewardedVideoAds.end()) {
        return own->second;
    }
    // Without a waterfall of its own, a placement borrows the one with the lowest placement value.
    // With only SkinReward sorted, a ReviveReward request walks SkinReward's entries.
    return m_rewardedVideoAds.empty() ? nullptr : m_rewardedVideoAds.begin()->second;
}

void Ads::Run(const std::shared_ptr<AdTask>& task) {
    // Here the request fails at once, without joining m_tasks or the trace. The callback is called
    // directly, so an empty one has to be skipped.
    if (Consent::Instance().Current().AwaitingAnswer()) {
        engine::Log::Info("ads: request held back until the player answers the consent panel");
        if (task->Callback) {
            task->Callback(false, false, Advertiser::NetworkA);
        }
        return;
    }
    m_tasks.push_back(task);
    // The walk begins in the trace before the first entry is asked, so the entries' answers have a
    // walk to belong to.
    MediationTrace::Instance().BeginWalk(*task, AdsRemoteConfig::GetISOCode(),
                                         CurrentPrivacySignals().Personalised());
    task->ReqNextAd();
}

bool Ads::IsRewardedVideoReady(AdPlacement placement) const {
    // Looks at the placement's own waterfall only, without the fallback that a show request has.
    const auto waterfall = m_rewardedVideoAds.find(placement);
    if (waterfall == m_rewardedVideoAds.end()) {
        return false;
    }
    return std::any_of(waterfall->second->begin(), waterfall->second->end(),
                       [&](const AdShow& entry) { return entry.AdBase->IsRewardedVideoReady(placement); });
}

bool Ads::CanPlayInterstitial() const {
    if (!AnalyticsWrapper::ShowAd()) {
        return false;
    }
    const int level = LevelSource();
    if (level == LastRewardVideoLevel || level < AnalyticsWrapper::InterstitialStartLevel()) {
        return false;
    }
    if (AnalyticsWrapper::InterstitialRuler() != 0) {
        // Subtracting 1 makes the setting the smallest allowed distance: with InterstitialLevel 3
        // and the last one at level 5, level 7 gives 2 > 2 and is refused, level 8 gives 3 > 2 and
        // may play.
        return level - m_lastInterstitialLevel > AnalyticsWrapper::InterstitialLevel() - 1;
    }
    const double elapsed = std::chrono::duration<double>(LocalNow() - m_lastInterstitialTime).count();
    return elapsed > AnalyticsWrapper::InterstitialInterval();
}

// Under time pacing the first interstitial waits a full interval from here. Under level pacing it
// need not: level 1 already lies 101 levels above the starting value.
void Ads::InitControl() {
    m_lastInterstitialTime = LocalNow();
    m_lastInterstitialLevel = kNoInterstitialLevel;
}

// Both marks are updated whichever pacing is in force, so a change of InterstitialRuler finds a
// current value.
void Ads::PlayedInterstitialAds() {
    m_lastInterstitialTime = LocalNow();
    m_lastInterstitialLevel = LevelSource();
}

void Ads::OnTaskCompleted(const AdTask& task) {
    // Matched by address; a task that is not in the list changes nothing.
    std::erase_if(m_tasks, [&](const std::shared_ptr<AdTask>& running) { return running.get() == &task; });
}

bool Ads::IsShowUIBanner() const {
    return AnalyticsWrapper::IsShowUIBanner();
}

std::chrono::system_clock::time_point Ads::LocalNow() const {
    return GetEngine().Time().LocalNow();
}

}  // namespace KaloGame
