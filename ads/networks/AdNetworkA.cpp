/*
 * Serves network A's banners, interstitials and rewarded videos to waterfall tasks. InitSdkParams
 * fills the unit lists and Init preloads the full-screen ads. Each Show method keeps its task, and
 * the SDK's events later find it in a member through handlers wrapped by m_life. A full-screen
 * show succeeds only with an ad that is already loaded and otherwise hands the task on. A banner
 * show starts a load, which is settled once: by a fill, a failure, the deadline or HideBanner.
 */
#include "ads/networks/AdNetworkA.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "ads/Ads.h"
#include "ads/BannerLayout.h"
#include "ads/networks/AdapterSupport.h"
#include "analytics/AnalyticsWrapper.h"
#include "core/CUtils.h"
#include "core/Game.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/engine/NumberText.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace KaloGame {

namespace {

// The name the ad events carry for this network.
constexpr std::string_view kName = "neta";

// The game's account with network A, per platform.
constexpr std::string_view kAndroidAppId = "ca-app-pub-5028461937152608~4172093856";
// The place in each list is the idIdx the Show methods take, so reordering the ids changes which
// unit a waterfall entry serves.
constexpr std::array<std::string_view, 2> kAndroidBannerIds = {"ca-app-pub-5028461937152608/1836450927",
                                                               "ca-app-pub-5028461937152608/2947561038"};
constexpr std::array<std::string_view, 2> kAndroidInterstitialIds = {
    "ca-app-pub-5028461937152608/3058672149", "ca-app-pub-5028461937152608/4169783250"};
constexpr std::array<std::string_view, 2> kAndroidSkinRewardIds = {"ca-app-pub-5028461937152608/5270894361",
                                                                   "ca-app-pub-5028461937152608/6381905472"};
constexpr std::string_view kOtherAppId = "ca-app-pub-5028461937152608~7492016583";
constexpr std::array<std::string_view, 2> kOtherBannerIds = {"ca-app-pub-5028461937152608/8503127694",
                                                             "ca-app-pub-5028461937152608/9614238705"};
// Three units here against two on Android: index 2 is valid on this side only, and on Android
// ReadyAt answers null for it.
constexpr std::array<std::string_view, 3> kOtherInterstitialIds = {"ca-app-pub-5028461937152608/1725349816",
                                                                   "ca-app-pub-5028461937152608/2836450927",
                                                                   "ca-app-pub-5028461937152608/3947561038"};

// The network's public test units, one per ad type and platform, for debug builds.
struct TestUnits {
    std::string_view banner;
    std::string_view interstitial;
    std::string_view rewarded;
};
constexpr TestUnits kAndroidTestUnits{"ca-app-pub-7700000000000077/1100000011",
                                      "ca-app-pub-7700000000000077/1200000012",
                                      "ca-app-pub-7700000000000077/1300000013"};
constexpr TestUnits kOtherTestUnits{"ca-app-pub-7700000000000077/2100000021",
                                    "ca-app-pub-7700000000000077/2200000022",
                                    "ca-app-pub-7700000000000077/2300000023"};

// What of the view's height is not the banner strip the layout sizes, in density-independent pixels.
constexpr float kBannerHeightTrim = 15.0f;
// A reported density closer to 0 than this is not used; OnBannerLoaded then reckons with 1.
constexpr float kLeastDensityScale = 0.0001f;

// The shortest text that reads back as the same number: "10", "137.5".
template <class Number>
std::string Text(Number value) {
    // std::to_string would write a floating-point number with six decimals, 137.5 as "137.500000".
    if constexpr (std::is_floating_point_v<Number>) {
        return engine::ShortestText(value);
    } else {
        return std::to_string(value);
    }
}

// The ad object at `idIdx` when there is one and it is loaded.
template <class Ad>
Ad* ReadyAt(std::vector<Ad>& ads, int idIdx) {
    // An order string can name a unit the list lacks, for example the fifth of two. That gives
    // null just as an ad still loading does, so callers handle both as not ready.
    if (idIdx < 0 || idIdx >= static_cast<int>(ads.size())) {
        return nullptr;
    }
    Ad& ad = ads[static_cast<size_t>(idIdx)];
    return ad.IsLoaded() ? &ad : nullptr;
}

}  // namespace

std::string_view AdNetworkA::Name() const {
    return kName;
}

void AdNetworkA::InitSdkParams() {
    // Only the Android branch fills this map again, so without clearing it entries of an earlier
    // call would stay on the other platforms.
    rewardUnitIds.clear();
    if (RunsOnAndroid()) {
        appid = kAndroidAppId;
        unitid_banners = IdList(kAndroidBannerIds);
        interstitialIds = IdList(kAndroidInterstitialIds);
        rewardUnitIds[AdPlacement::SkinReward] = IdList(kAndroidSkinRewardIds);
    } else {
        // No rewarded units are set on this side. The map stays empty, RequestRewardAd returns
        // without creating ads, and a rewarded show finds nothing ready.
        appid = kOtherAppId;
        unitid_banners = IdList(kOtherBannerIds);
        interstitialIds = IdList(kOtherInterstitialIds);
    }
}

// Overwrites the ids in place and keeps the length of each list, so unit indexes mean the same in
// debug builds. InitSdkParams must have run before, as filling an empty list does nothing.
void AdNetworkA::SetSdkParamsDebug() {
    const TestUnits& units = RunsOnAndroid() ? kAndroidTestUnits : kOtherTestUnits;
    std::fill(unitid_banners.begin(), unitid_banners.end(), std::string(units.banner));
    std::fill(interstitialIds.begin(), interstitialIds.end(), std::string(units.interstitial));
    for (auto& [placement, ids] : rewardUnitIds) {
        std::fill(ids.begin(), ids.end(), std::string(units.rewarded));
    }
}

AdUnits AdNetworkA::Units() const {
    return {unitid_banners, interstitialIds, rewardUnitIds};
}

engine::Routine AdNetworkA::Init() {
    // The ids are swapped before the first request, because the ad objects are built from them and
    // keep the id they were given.
    if (Game::DEBUG) {
        SetSdkParamsDebug();
    }
    // The answer is only logged; the loads below do not wait for it.
    services::NetworkASdk::Initialize(m_life.Guard(
        [this](const services::NetworkAInitializationStatus& status) { OnInitComplete(status); }));
    RequestInterstitial();
    co_await engine::WaitSeconds{PreloadPauseSeconds()};
    // Looked up after the pause and not before, since the ad manager may have gone while the
    // routine was suspended.
    const Ads* ads = Ads::Instance.Get();
    if (ads == nullptr) {
        co_return;
    }
    // A copy, because the routine suspends inside the loop and the manager's own list may change
    // or disappear meanwhile.
    const std::vector<AdPlacement> placements = ads->rewardedVideoPlacements;
    for (const AdPlacement placement : placements) {
        // A placement without a unit list of its own is not preloaded. Its ads are created when a
        // first show finds none and calls RequestRewardAd.
        if (!rewardUnitIds.contains(placement)) {
            continue;
        }
        RequestRewardAd(placement);
        co_await engine::WaitSeconds{PreloadPauseSeconds()};
    }
}

void AdNetworkA::OnInitComplete(const services::NetworkAInitializationStatus& status) {
    Logger::Log("NetworkA initialization complete");
    Logger::Log(status.ToString());
}

// Tops up the interstitials at start, after a close and after a failed show. Ads that are still
// loaded are left alone, so repeated calls do not throw away a fill.
void AdNetworkA::RequestInterstitial() {
    for (size_t i = 0; i < interstitialIds.size(); ++i) {
        // The ads grow in step with the ids, so the ad at index i belongs to the id at index i.
        if (i >= interstitials.size()) {
            AttachInterstitialHandlers(interstitials.emplace_back(interstitialIds[i]));
        }
        if (!interstitials[i].IsLoaded()) {
            LoadOf(AdPlacement::Interstitial, i).Load();
        }
    }
}

// Keeps one load per placement and index, created at first use and found again in m_loads. Its
// hooks start the load, ask whether the ad is loaded, and put a fresh ad object in place of the
// old one. The ad must already exist when this is called, because its unit id is read here.
FullScreenLoad& AdNetworkA::LoadOf(AdPlacement placement, size_t idx) {
    const std::pair<AdPlacement, size_t> key{placement, idx};
    if (const auto found = m_loads.find(key); found != m_loads.end()) {
        return found->second;
    }
    if (placement == AdPlacement::Interstitial) {
        FullScreenLoad::Hooks hooks{
            m_life.Guard([this, idx] { interstitials[idx].LoadAd(); }),
            [this, idx] { return interstitials[idx].IsLoaded(); }, m_life.Guard([this, idx] {
                // The hooks reach the ad by index and not by address, since growing the vector can
                // move its elements. The new object needs its handlers attached again.
                interstitials[idx] = services::NetworkAInterstitialAd(interstitialIds[idx]);
                AttachInterstitialHandlers(interstitials[idx]);
            })};
        return m_loads
            .try_emplace(key, Advertiser::NetworkA, AdType::Interstitial, interstitials[idx].UnitId(),
                         std::move(hooks))
            .first->second;
    }
    // Finds the ad anew at each call. The at() relies on RequestRewardAd having stored the
    // placement's ads, which it does before it calls LoadOf.
    const auto ad = [this, placement, idx]() -> services::NetworkARewardedAd& {
        return rewards.at(placement)[idx];
    };
    FullScreenLoad::Hooks hooks{m_life.Guard([ad] { ad().LoadAd(); }), [ad] { return ad().IsLoaded(); },
                                m_life.Guard([this, ad, placement, idx] {
                                    // The unit id is taken from the old object before the
                                    // assignment replaces it.
                                    ad() = services::NetworkARewardedAd(ad().UnitId());
                                    AttachRewardedHandlers(ad(), placement, static_cast<int>(idx));
                                })};
    return m_loads
        .try_emplace(key, Advertiser::NetworkA, AdType::RewardedVideo, ad().UnitId(), std::move(hooks))
        .first->second;
}

// The handlers capture the unit id by value and not the ad, whose address changes when the vector
// grows.
void AdNetworkA::AttachInterstitialHandlers(services::NetworkAInterstitialAd& ad) {
    const std::string unitId = ad.UnitId();
    services::NetworkAInterstitialEvents& events = ad.Events();
    events.OnAdOpening = m_life.Guard([this, unitId](const services::NetworkAEventSender& /*sender*/) {
        Report(AdAction::Show, AdType::Interstitial, unitId);
        // Traced against the task whose show succeeded. m_interstitialTask may already belong to a
        // newer request that has shown nothing.
        TraceImpression(m_interstitialOnScreen, unitId);
    });
    events.OnAdLeavingApplication =
        m_life.Guard([this, unitId](const services::NetworkAEventSender& /*sender*/) {
            Report(AdAction::Clicked, AdType::Interstitial, unitId);
        });
    events.OnAdClosed =
        m_life.Guard([this](const services::NetworkAEventSender& sender) { OnInterstitialClosed(sender); });
}

void AdNetworkA::OnInterstitialClosed(const services::NetworkAEventSender& sender) {
    // An interstitial counts as completed when it closes, not when it opens, so the requester
    // hears back once the ad has left the screen.
    if (m_interstitialTask) {
        m_interstitialTask->OnAdCompletedSuccess(Advertiser::NetworkA);
    }
    m_interstitialOnScreen.reset();
    // The network's close event carries no arguments of its own.
    Logger::Log("HandleAdClosed event received. sender: " + sender.ToString() + ", args: ");
    // Refills right after the close, to have an ad loaded by the next show.
    RequestInterstitial();
}

// The first call for a placement creates one ad per unit and attaches the handlers; later calls
// only load those that are not loaded.
void AdNetworkA::RequestRewardAd(AdPlacement placement) {
    auto placementAds = rewards.find(placement);
    if (placementAds == rewards.end()) {
        auto ids = rewardUnitIds.find(placement);
        if (ids == rewardUnitIds.end()) {
            // A placement without its own units borrows the first list in the map. On Android that
            // is the skin reward's, so such a placement gets two ad objects of its own on the same
            // two units.
            ids = rewardUnitIds.begin();
        }
        // Without any rewarded unit there is nothing to load; a show then hands its request on.
        if (ids == rewardUnitIds.end()) {
            return;
        }
        std::vector<services::NetworkARewardedAd> ads;
        for (const std::string& unitId : ids->second) {
            ads.emplace_back(unitId);
        }
        // The handlers carry the placement and the index, not a pointer to the ad, so they stay
        // valid when the vector is moved into the map.
        for (size_t ci = 0; ci < ads.size(); ++ci) {
            AttachRewardedHandlers(ads[ci], placement, static_cast<int>(ci));
        }
        placementAds = rewards.emplace(placement, std::move(ads)).first;
    }
    for (size_t ci = 0; ci < placementAds->second.size(); ++ci) {
        if (!placementAds->second[ci].IsLoaded()) {
            LoadOf(placement, ci).Load();
        }
    }
}

void AdNetworkA::AttachRewardedHandlers(services::NetworkARewardedAd& ad, AdPlacement placement, int ci) {
    services::NetworkARewardedEvents& events = ad.Events();
    events.OnAdOpening = m_life.Guard([this, placement, ci](const services::NetworkAEventSender& /*sender*/) {
        if (AnalyticsWrapper* analytics = AnalyticsWrapper::Instance.Get()) {
            // The timer is keyed by unit id. OnRewardedClosed stops it under the same id to get
            // how long the ad was open.
            analytics->StartRewardTimer(GetPlacementId(placement, ci));
        }
        TraceImpression(m_rewardedOnScreen, GetPlacementId(placement, ci));
    });
    events.OnUserEarnedReward =
        m_life.Guard([this, placement, ci](const services::NetworkAEventSender& /*sender*/,
                                           const services::NetworkAReward& reward) {
            TraceReward(m_rewardedTask, GetPlacementId(placement, ci));
            if (m_rewardedTask) {
                // This answer has to reach the task before the close does, since the close answers
                // with false and the first answer is the one that counts.
                m_rewardedTask->OnAdCompletedSuccess(true, Advertiser::NetworkA);
            }
            Logger::Log("User rewarded with: " + Text(reward.Amount) + " " + reward.Type);
            Report(AdAction::RewardReceived, AdType::RewardedVideo, GetPlacementId(placement, ci));
        });
    events.OnAdClosed = m_life.Guard([this, placement, ci](const services::NetworkAEventSender& /*sender*/) {
        OnRewardedClosed(placement, ci);
    });
}

void AdNetworkA::OnRewardedClosed(AdPlacement placement, int ci) {
    const std::string unitId = GetPlacementId(placement, ci);
    AnalyticsWrapper* analytics = AnalyticsWrapper::Instance.Get();
    const int64_t duration = analytics != nullptr ? analytics->StopRewardTimer(unitId) : 0;
    // A rewarded show is reported at the close, unlike an interstitial's, because only then is its
    // duration known. Without analytics the duration is 0.
    AdEvent(AdAction::Show, AdType::RewardedVideo, kName, unitId, duration);
    Logger::Log("ads Close");
    RequestRewardAd(placement);
    // Dropped by the task when the reward already completed it.
    if (m_rewardedTask) {
        m_rewardedTask->OnAdCompletedSuccess(false, Advertiser::NetworkA);
    }
    m_rewardedOnScreen.reset();
}

// Returns true once the ad is showing; its completion follows at the close. False means that the
// task has been handed on, so the caller must not advance it again.
bool AdNetworkA::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_interstitialTask = task;
    const std::string unitId = GetPlacementId(AdPlacement::Interstitial, idIdx);
    services::NetworkAInterstitialAd* ad = ReadyAt(interstitials, idIdx);
    if (ad != nullptr) {
        LoadOf(AdPlacement::Interstitial, static_cast<size_t>(idIdx)).Filled();
    }
    // A show that fails is never closed, so it is answered as a failure at once.
    const bool shown = ad != nullptr && ad->Show();
    // Both facts are passed, so the trace can tell an ad that was not ready from one that was
    // loaded but failed to show.
    TraceShow(task, unitId, ad != nullptr, shown);
    if (shown) {
        // Set only after a successful show, so a failed request does not take over the events of
        // an ad that is on screen.
        m_interstitialOnScreen = task;
        LogShowDone("ShowInterstitial", Advertiser::NetworkA, idIdx);
        return true;
    }
    // Asks for a new load although this request is lost to the network, so that a later walk can
    // find the unit ready.
    RequestInterstitial();
    Report(AdAction::FailedShow, AdType::Interstitial, unitId);
    // Comes after the report, so this failure is recorded ahead of whatever the next entry does.
    HandOn(task, m_interstitialTask, m_interstitialOnScreen);
    return false;
}

bool AdNetworkA::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_rewardedTask = task;
    const AdPlacement placement = task->Placement;
    const auto placementAds = rewards.find(placement);
    const std::string unitId = GetPlacementId(placement, idIdx);
    // The placement may have no ads yet, when it was not preloaded. That counts as not ready, and
    // the request below creates them for a later show.
    services::NetworkARewardedAd* ad =
        placementAds != rewards.end() ? ReadyAt(placementAds->second, idIdx) : nullptr;
    if (ad != nullptr) {
        LoadOf(placement, static_cast<size_t>(idIdx)).Filled();
    }
    const bool shown = ad != nullptr && ad->Show();
    TraceShow(task, unitId, ad != nullptr, shown);
    if (shown) {
        m_rewardedOnScreen = task;
        LogShowDone("ShowRewardedVideo", Advertiser::NetworkA, idIdx);
        return true;
    }
    RequestRewardAd(placement);
    Report(AdAction::FailedShow, AdType::RewardedVideo, unitId);
    HandOn(task, m_rewardedTask, m_rewardedOnScreen);
    return false;
}

// True when at least one unit of the placement is loaded. A show needs the ad at its own index, so
// with only the second unit loaded this answers true while a show of index 0 still fails.
bool AdNetworkA::IsRewardedVideoReady(AdPlacement placement) {
    const auto placementAds = rewards.find(placement);
    return placementAds != rewards.end() &&
           std::any_of(placementAds->second.begin(), placementAds->second.end(),
                       [](const services::NetworkARewardedAd& ad) { return ad.IsLoaded(); });
}

// True means that a load was started, not that a banner is up. The outcome reaches the task later,
// through the load handlers or the deadline.
bool AdNetworkA::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    // Hidden before the task is kept: a load still on its way belongs to the earlier request.
    HideBanner();
    m_bannerTask = task;
    // Checked before the clamp below, whose upper bound would be -1 for an empty list.
    if (unitid_banners.empty()) {
        TraceNotReady(task, {});
        task->ReqNextAd();
        return false;
    }
    // An index beyond the list is pulled back into it, where a full-screen show would fail: with
    // two units, index 5 loads the unit at index 1.
    const int shownIdx = std::clamp(idIdx, 0, static_cast<int>(unitid_banners.size()) - 1);
    const auto shown = static_cast<size_t>(shownIdx);
    // Creates the views up to the wanted one, so that a view and its id share an index. Asking for
    // index 1 first creates views 0 and 1, but only view 1 is loaded.
    while (banners.size() <= shown) {
        const services::NetworkAAdSize size =
            CUtils::IsIpad() ? services::NetworkAAdSize::Banner()
                             : services::NetworkAAdSize::CurrentOrientationAnchoredAdaptive(
                                   services::NetworkAAdSize::kFullWidth);
        banners.emplace_back(unitid_banners[banners.size()], size, services::NetworkAAdPosition::Bottom);
        // Grows together with the views, as the handlers look up the flag by the view's index.
        m_bannerLoading.push_back(false);
        AttachBannerHandlers(banners.size() - 1, shownIdx);
    }
    // Raised before the load starts, because the load handlers ignore an answer for a view whose
    // flag is down.
    m_bannerLoading[shown] = true;
    banners[shown].LoadAd();
    const float timeout = services::AdMediationTimings().bannerLoadTimeoutSeconds;
    m_bannerDeadline.Begin(timeout, m_life.Guard([this, shown, timeout] {
        // With the flag down, an answer that comes after the deadline is ignored and cannot settle
        // the request again.
        m_bannerLoading[shown] = false;
        banners[shown].Hide();
        LoadTimedOut(Advertiser::NetworkA, AdType::Banner, banners[shown].UnitId(), timeout, m_bannerTask);
    }));
    return true;
}

void AdNetworkA::AttachBannerHandlers(size_t view, int shownIdx) {
    const std::string unitId = banners[view].UnitId();
    services::NetworkABannerEvents& events = banners[view].Events();
    events.OnAdLoaded = m_life.Guard([this, view, shownIdx](const services::NetworkAEventSender& /*sender*/) {
        OnBannerLoaded(view, shownIdx);
    });
    events.OnAdFailedToLoad = m_life.Guard(
        [this, view](const services::NetworkAEventSender& /*sender*/,
                     const services::NetworkALoadError& error) { OnBannerFailedToLoad(view, error); });
    // A banner opens when the player taps it, so this is reported as a click; its show is reported
    // when it loads.
    events.OnAdOpening = m_life.Guard([this, unitId](const services::NetworkAEventSender& /*sender*/) {
        Report(AdAction::Clicked, AdType::Banner, unitId);
        if (m_bannerTask) {
            m_bannerTask->OnAdCompletedSuccess(Advertiser::NetworkA);
        }
    });
}

void AdNetworkA::OnBannerFailedToLoad(size_t view, const services::NetworkALoadError& error) {
    // A repeated answer would hand the task on a second time, past an entry it never tried.
    if (!m_bannerLoading[view]) {
        return;
    }
    m_bannerLoading[view] = false;
    // Stops the deadline, which would otherwise time out a request that has already been answered.
    m_bannerDeadline.Met();
    services::NetworkABannerView& banner = banners[view];
    Report(AdAction::FailedShow, AdType::Banner, banner.UnitId());
    banner.Hide();
    // Traced before ReqNextAd, since the trace reads position and network from the task's current
    // entry.
    TraceLoadFailed(m_bannerTask, banner.UnitId(), error.Message);
    if (m_bannerTask) {
        m_bannerTask->ReqNextAd();
    }
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " +
                      engine::LoggedValue(error.Message));
}

// Sizes the layout first, then shows the view and completes the task. An answer for a view that is
// no longer loading, after a hide or a time-out, is dropped.
void AdNetworkA::OnBannerLoaded(size_t view, int shownIdx) {
    if (!m_bannerLoading[view]) {
        return;
    }
    m_bannerLoading[view] = false;
    m_bannerDeadline.Met();
    services::NetworkABannerView& banner = banners[view];
    float scale = services::NetworkASdk::DensityScale();
    // A density of about 0 would cancel the trim, so 1 pixel per unit is assumed.
    if (std::fabs(scale) < kLeastDensityScale) {
        scale = 1.0f;
    }
    const float h = banner.GetHeightInPixels();
    // The trim is scaled to pixels: a view 200 pixels high at density 2 leaves 200 - 15 * 2 = 170.
    // This must be set before the layout calls below, which size the strip from it.
    Ads::BannerHeight = h - kBannerHeightTrim * scale;
    const Ads* ads = Ads::Instance.Get();
    BannerLayout* layout = ads != nullptr ? ads->UIBanner() : nullptr;
    if (ads != nullptr && ads->IsShowUIBanner() && layout != nullptr) {
        layout->ShowBackdrop();
    }
    // Both calls are made: ResetSize acts a frame later and only on an active strip, while
    // UpdateSize applies the new height at once.
    if (layout != nullptr) {
        layout->ResetSize();
        layout->UpdateSize();
    }
    const int screenHeight = engine::Engine::Current().GetScreen().Height();
    Logger::Log(std::to_string(screenHeight));
    Logger::Log(Text(static_cast<float>(Ads::BannerBottomMargin)));
    // The room left above the banner. With a screen of 1920, a view of 150.6 and a margin of 20 it
    // logs 1920 - 150 - 20 = 1750, as the casts drop the fraction.
    Logger::Log(
        std::to_string(screenHeight - static_cast<int>(h) - static_cast<int>(Ads::BannerBottomMargin)));
    banner.Show();
    TraceFilled(m_bannerTask, banner.UnitId());
    // A banner goes up as soon as it loads, so fill and impression are traced together, before the
    // task is completed.
    TraceImpression(m_bannerTask, banner.UnitId());
    if (m_bannerTask) {
        m_bannerTask->OnAdCompletedSuccess(Advertiser::NetworkA);
    }
    LogShowDone("ShowBanner", Advertiser::NetworkA, shownIdx);
    Logger::Log("NetworkA banner shown");
    engine::Log::Info("HandleAdLoaded event received");
    engine::Log::Info("Ad Height: " + Text(h) + ", width: " + Text(banner.GetWidthInPixels()));
    Report(AdAction::Loaded, AdType::Banner, banner.UnitId());
    Report(AdAction::Show, AdType::Banner, banner.UnitId());
}

void AdNetworkA::HideBanner() {
    // A hidden banner stays down: a load still on its way is not shown when it answers.
    if (const auto loading = std::find(m_bannerLoading.begin(), m_bannerLoading.end(), true);
        loading != m_bannerLoading.end()) {
        const std::string unitId = banners[static_cast<size_t>(loading - m_bannerLoading.begin())].UnitId();
        std::fill(m_bannerLoading.begin(), m_bannerLoading.end(), false);
        // The cancelled load must not time out later, when m_bannerTask may belong to another
        // request.
        m_bannerDeadline.Met();
        EndWithoutBanner(m_bannerTask, unitId);
    }
    // Hides each view, since no record is kept of which one is up.
    for (services::NetworkABannerView& banner : banners) {
        banner.Hide();
    }
}

void AdNetworkA::OnDestroy() {
    // Ended before the ads are destroyed, so that events raised by their destruction do not run
    // this adapter's handlers.
    m_life.End();
    for (services::NetworkAInterstitialAd& ad : interstitials) {
        ad.Destroy();
    }
    for (services::NetworkABannerView& banner : banners) {
        banner.Destroy();
    }
}

std::string AdNetworkA::GetPlacementId(AdPlacement placement, int idx) const {
    return UnitIdAt(IdsOf(placement), idx);
}

// The result points into the adapter's own lists, so it must not be kept across InitSdkParams,
// which rebuilds them. It is null for a rewarded placement without a list of its own.
const std::vector<std::string>* AdNetworkA::IdsOf(AdPlacement placement) const {
    switch (placement) {
        case AdPlacement::Interstitial:
            return &interstitialIds;
        case AdPlacement::Banner:
            return &unitid_banners;
        default: {
            const auto ids = rewardUnitIds.find(placement);
            return ids != rewardUnitIds.end() ? &ids->second : nullptr;
        }
    }
}

// For events without a duration; OnRewardedClosed calls AdEvent itself to pass one.
void AdNetworkA::Report(AdAction action, AdType type, std::string_view unitId) const {
    AdEvent(action, type, kName, unitId);
}

}  // namespace KaloGame
