/*
 * Serves interstitials, rewarded videos and banners of ad network F to the ad tasks that ask for
 * them, one unit index per attempt. InitSdkParams fills the id lists that Init builds and preloads
 * the full-screen objects from, so it has to run first. Full-screen objects live at the index of
 * their unit id; LoadOf pairs each with a FullScreenLoad, which the event handlers find again by
 * placement and index. A banner is created anew by each ShowBanner and goes from None to Loaded to
 * Shown, or to Failed. SDK events reach the adapter through m_life.Guard, and OnDestroy ends
 * m_life before it disposes of the ads.
 */
#include "ads/networks/AdNetworkF.h"

#include <algorithm>
#include <utility>

#include "ads/AdEvent.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/BannerLayout.h"
#include "ads/networks/AdapterSupport.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace KaloGame {

namespace {
constexpr std::string_view kName = "netf";

// Our account's placements with network F: the app's number, "_", the placement's number.
constexpr const char* kAndroidBanner = "318604257719462_318611094260573";
// The position in a list is the idIdx a show call passes, so reordering the ids changes which unit
// is tried at which step.
constexpr const char* kAndroidInterstitials[] = {"318604257719462_318611387105248",
                                                 "318604257719462_318611452908631"};
constexpr const char* kAndroidSkinRewards[] = {"318604257719462_318611760344912",
                                               "318604257719462_318611825093147"};
constexpr const char* kOtherBanners[] = {"527149830662018_527153406118725",
                                         "527149830662018_527153572290436"};
constexpr const char* kOtherInterstitials[] = {
    "527149830662018_527153689041352", "527149830662018_527153714826509", "527149830662018_527153850397264"};

// The banner strip's fixed-height form, for network F's 50-pixel banner.
constexpr int kBannerStripHeight = 35;

// The SDK delivers an ad object's events through this scene object.
template <class Ad>
void RegisterWithManager(Ad& ad) {
    // Without a manager there is no scene object to register with, and the ad is left
    // unregistered.
    if (Ads::Instance) {
        ad.Register(Ads::Instance->Object());
    }
}

// With a count of 2 the indexes 0 and 1 pass, while -1 and 2 do not; a count of 0 rejects every
// index.
bool InRange(int idx, size_t count) {
    return idx >= 0 && static_cast<size_t>(idx) < count;
}
}  // namespace

std::string_view AdNetworkF::Name() const {
    return kName;
}

void AdNetworkF::InitSdkParams() {
    if (RunsOnAndroid()) {
        id_banners = {kAndroidBanner};
        id_interstitials = IdList(kAndroidInterstitials);
        rewardIds[AdPlacement::SkinReward] = IdList(kAndroidSkinRewards);
    } else {
        // No rewarded ids are set on this branch. With rewardIds empty, Init skips each placement,
        // rewards gets no arrays and IsRewardedVideoReady answers false.
        id_banners = IdList(kOtherBanners);
        id_interstitials = IdList(kOtherInterstitials);
    }
}

AdUnits AdNetworkF::Units() const {
    return {id_banners, id_interstitials, rewardIds};
}

// Spreads the preloading out: interstitials first, then one rewarded placement at a time with a
// pause after each. Two placements with ids make three waits, one after the interstitials and one
// after each placement.
engine::Routine AdNetworkF::Init() {
    InitInterstitial();
    LoadInterstitial();
    co_await engine::WaitSeconds{PreloadPauseSeconds()};
    // A copy: the manager's list may change while this routine waits.
    const std::vector<AdPlacement> placements = Ads::Instance->rewardedVideoPlacements;
    for (const AdPlacement placement : placements) {
        // Looked up anew in each round, so the iterator is not carried across a wait during which
        // the map could change.
        const auto ids = rewardIds.find(placement);
        // A placement without ids costs no pause, because the wait at the end of the round is
        // skipped too.
        if (ids == rewardIds.end()) {
            continue;
        }
        // Stored before the loads start: LoadOf reads the unit id from rewards[placement][idx],
        // and rewards.at would throw if the placement had no array yet.
        rewards[placement] = InitRewardedVideoOne(placement, ids->second);
        for (size_t idx = 0; idx < ids->second.size(); ++idx) {
            LoadRewarded(placement, idx);
        }
        co_await engine::WaitSeconds{PreloadPauseSeconds()};
    }
}

// The pointer stays null for a placement that has no entry in rewardIds, and UnitIdAt is handed
// that null. The show methods call this even for an index without an ad object, so that a failed
// attempt can still be reported with an id.
std::string AdNetworkF::GetPlacementId(AdPlacement placement, int idx) const {
    const std::vector<std::string>* list = nullptr;
    if (placement == AdPlacement::Interstitial) {
        list = &id_interstitials;
    } else if (placement == AdPlacement::Banner) {
        list = &id_banners;
    } else if (const auto found = rewardIds.find(placement); found != rewardIds.end()) {
        list = &found->second;
    }
    return UnitIdAt(list, idx);
}

// Rebuilds the whole array, so the index of an object matches the index of its id. The handlers
// keep the id and the index, not the address of the local object, since that object is moved into
// the vector afterwards.
void AdNetworkF::InitInterstitial() {
    interstitialAds.clear();
    for (size_t idx = 0; idx < id_interstitials.size(); ++idx) {
        services::NetworkFInterstitialAd ad(id_interstitials[idx]);
        RegisterWithManager(ad);
        AttachInterstitialHandlers(ad, idx);
        interstitialAds.push_back(std::move(ad));
    }
}

// Goes over all the slots, not just the one last shown. A slot that still holds a valid ad is left
// alone, so a fill that is ready is not requested again.
void AdNetworkF::LoadInterstitial() {
    for (size_t idx = 0; idx < interstitialAds.size(); ++idx) {
        if (!interstitialAds[idx].IsValid()) {
            LoadOf(AdPlacement::Interstitial, idx).Load();
        }
    }
}

// Creates the load on first use and returns the same one afterwards, so the request, the SDK's
// answer and a timeout all meet in one state. The ad object must already exist: the interstitial
// index is not checked, and a placement missing from rewards throws.
FullScreenLoad& AdNetworkF::LoadOf(AdPlacement placement, size_t idx) {
    const std::pair<AdPlacement, size_t> key{placement, idx};
    if (const auto found = m_loads.find(key); found != m_loads.end()) {
        return found->second;
    }
    if (placement == AdPlacement::Interstitial) {
        const std::string id = interstitialAds[idx].PlacementId();
        // The three hooks request the ad, test whether it is ready, and replace the object. Each
        // finds the object by index when it runs, so it still reaches the right one after a
        // replacement.
        FullScreenLoad::Hooks hooks{m_life.Guard([this, idx, id] {
                                        AdEvent(AdAction::Request, AdType::Interstitial, Name(), id);
                                        interstitialAds[idx].LoadAd();
                                    }),
                                    [this, idx] { return interstitialAds[idx].IsValid(); },
                                    m_life.Guard([this, idx, id] {
                                        // The new object is built from the id alone, so
                                        // registration and handlers are set up again, as
                                        // InitInterstitial did for the first one.
                                        interstitialAds[idx] = services::NetworkFInterstitialAd(id);
                                        RegisterWithManager(interstitialAds[idx]);
                                        AttachInterstitialHandlers(interstitialAds[idx], idx);
                                    })};
        return m_loads.try_emplace(key, Advertiser::NetworkF, AdType::Interstitial, id, std::move(hooks))
            .first->second;
    }
    // The explicit reference return type matters: with a deduced type the lambda would return by
    // value, and loads and replacements would not reach the stored object.
    const auto ad = [this, placement, idx]() -> services::NetworkFRewardedVideoAd& {
        return rewards.at(placement)[idx];
    };
    const std::string id = ad().PlacementId();
    FullScreenLoad::Hooks hooks{m_life.Guard([this, ad, id] {
                                    ad().LoadAd();
                                    AdEvent(AdAction::Request, AdType::RewardedVideo, Name(), id);
                                }),
                                [ad] { return ad().IsValid(); }, m_life.Guard([this, ad, id, placement, idx] {
                                    ad() = services::NetworkFRewardedVideoAd(id);
                                    RegisterWithManager(ad());
                                    AttachRewardedHandlers(ad(), placement, idx);
                                })};
    return m_loads.try_emplace(key, Advertiser::NetworkF, AdType::RewardedVideo, id, std::move(hooks))
        .first->second;
}

void AdNetworkF::AttachInterstitialHandlers(services::NetworkFInterstitialAd& ad, size_t idx) {
    services::NetworkFInterstitialEvents& events = ad.Events();
    const std::string id = ad.PlacementId();
    events.DidLoad = m_life.Guard([this, id, idx] {
        Logger::Log("Interstitial ad loaded.");
        // The load decides whether this fill counts; when Filled() returns false, no Loaded event
        // is reported.
        if (LoadOf(AdPlacement::Interstitial, idx).Filled()) {
            AdEvent(AdAction::Loaded, AdType::Interstitial, Name(), id);
        }
    });
    events.DidFailWithError = m_life.Guard([this, idx](const std::string& error) {
        Logger::Log("Interstitial ad failed to load with error: " + error);
        LoadOf(AdPlacement::Interstitial, idx).Failed();
    });
    events.WillLogImpression = m_life.Guard([this, id] {
        Logger::Log("Interstitial ad logged impression.");
        TraceImpression(m_interstitialOnScreen, id);
    });
    events.DidClick = m_life.Guard([this, id] {
        Logger::Log("Interstitial ad clicked.");
        AdEvent(AdAction::Clicked, AdType::Interstitial, Name(), id);
    });
    // The close is what completes an interstitial request. ShowInterstitial returning true only
    // means that the ad went up.
    events.DidClose = m_life.Guard([this] {
        Logger::Log("Interstitial ad closed.");
        if (m_interstitialTask) {
            m_interstitialTask->OnAdCompletedSuccess(Advertiser::NetworkF);
        }
        m_interstitialOnScreen.reset();
        LoadInterstitial();
    });
}

// The handlers remember adsPos and idx, so the caller has to store the result under
// rewards[adsPos] with the order unchanged; otherwise an event would act on another ad's load.
AdNetworkF::RewardedAds AdNetworkF::InitRewardedVideoOne(
    AdPlacement adsPos, const std::vector<std::string>& rewardedvideo_placement_ids) {
    RewardedAds created;
    created.reserve(rewardedvideo_placement_ids.size());
    for (size_t idx = 0; idx < rewardedvideo_placement_ids.size(); ++idx) {
        services::NetworkFRewardedVideoAd ad(rewardedvideo_placement_ids[idx]);
        RegisterWithManager(ad);
        AttachRewardedHandlers(ad, adsPos, idx);
        created.push_back(std::move(ad));
    }
    return created;
}

void AdNetworkF::LoadRewarded(AdPlacement placement, size_t idx) {
    LoadOf(placement, idx).Load();
}

// The task is looked up in m_rewardedTask when an event fires, not when the handlers are attached.
// One video can report several times: true on completion, true on success and false on close, so a
// video closed early reports false alone.
void AdNetworkF::AttachRewardedHandlers(services::NetworkFRewardedVideoAd& ad, AdPlacement adsPos,
                                        size_t idx) {
    services::NetworkFRewardedVideoEvents& events = ad.Events();
    const std::string id = ad.PlacementId();
    // The task kept by the last show, or the one whose video is on screen when a later show failed.
    const auto complete = [this](bool isRewarded) {
        if (m_rewardedTask) {
            m_rewardedTask->OnAdCompletedSuccess(isRewarded, Advertiser::NetworkF);
        }
    };
    events.DidLoad = m_life.Guard([this, id, adsPos, idx] {
        Logger::Log("RewardedVideo ad loaded.");
        if (LoadOf(adsPos, idx).Filled()) {
            AdEvent(AdAction::Loaded, AdType::RewardedVideo, Name(), id);
        }
    });
    events.DidFailWithError = m_life.Guard([this, adsPos, idx](const std::string& error) {
        Logger::Log("RewardedVideo ad failed to load with error: " + error);
        LoadOf(adsPos, idx).Failed();
    });
    events.WillLogImpression = m_life.Guard([this, id] {
        Logger::Log("RewardedVideo ad logged impression.");
        TraceImpression(m_rewardedOnScreen, id);
    });
    events.DidClick = m_life.Guard([this, id] {
        Logger::Log("RewardedVideo ad clicked.");
        AdEvent(AdAction::Clicked, AdType::RewardedVideo, Name(), id);
    });
    // Only the copied lambda is captured, but it uses the adapter through its own this pointer, so
    // the guard is needed here as well.
    events.VideoComplete = m_life.Guard([complete] {
        complete(true);
        Logger::Log("RewardedVideo ad complete.");
    });
    events.DidSucceed = m_life.Guard([this, complete, id] {
        TraceReward(m_rewardedTask, id);
        complete(true);
        AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, Name(), id);
        Logger::Log("RewardedVideo ad Succeed.");
    });
    // Found again by its place: the arrays move their objects while they are built.
    events.DidClose = m_life.Guard([this, complete, adsPos, idx] {
        complete(false);
        m_rewardedOnScreen.reset();
        Logger::Log("RewardedVideo ad closed.");
        // LoadOf does not check the index itself, so the slot is confirmed before the reload.
        if (RewardedAt(adsPos, static_cast<int>(idx)) != nullptr) {
            LoadRewarded(adsPos, idx);
        }
    });
}

// Null for a placement without an array, a negative index or one past the end: with two ids, index
// 2 gives null. The pointer refers into the placement's vector and must not be kept across a
// rebuild of that array.
services::NetworkFRewardedVideoAd* AdNetworkF::RewardedAt(AdPlacement placement, int idx) {
    const auto found = rewards.find(placement);
    if (found == rewards.end() || !InRange(idx, found->second.size())) {
        return nullptr;
    }
    return &found->second[static_cast<size_t>(idx)];
}

bool AdNetworkF::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_interstitialTask = task;
    const std::string id = GetPlacementId(AdPlacement::Interstitial, idIdx);
    // A show the SDK refuses (another full-screen ad is up, or the fill cannot show) is a failed
    // attempt too: the request must not wait for a close that never comes.
    services::NetworkFInterstitialAd* ad =
        InRange(idIdx, interstitialAds.size()) ? &interstitialAds[static_cast<size_t>(idIdx)] : nullptr;
    // An index out of range leaves ad null, which makes valid and shown false, so it takes the
    // same failure path as an ad that is not loaded.
    const bool valid = ad != nullptr && ad->IsValid();
    const bool shown = valid && ad->Show();
    TraceShow(task, id, valid, shown);
    if (shown) {
        m_interstitialOnScreen = task;
        AdEvent(AdAction::Show, AdType::Interstitial, Name(), id);
        LogShowDone("ShowInterstitial", Advertiser::NetworkF, idIdx);
        return true;
    }
    // Any slot without a valid ad is requested again, not only idIdx, so later attempts at other
    // indexes benefit too.
    LoadInterstitial();
    AdEvent(AdAction::FailedShow, AdType::Interstitial, Name(), id);
    // The on-screen task goes along because a show can be refused while an earlier request's ad is
    // still up, and the close of that ad has yet to complete the earlier request.
    HandOn(task, m_interstitialTask, m_interstitialOnScreen);
    return false;
}

// The task must not be null, since its placement selects the ids and the ad array. True means the
// video is on screen; the reward or its absence reaches the task later through the handlers.
bool AdNetworkF::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    m_rewardedTask = task;
    const AdPlacement placement = task->Placement;
    const std::string id = GetPlacementId(placement, idIdx);
    services::NetworkFRewardedVideoAd* ad = RewardedAt(placement, idIdx);
    const bool valid = ad != nullptr && ad->IsValid();
    const bool shown = valid && ad->Show();
    TraceShow(task, id, valid, shown);
    if (shown) {
        m_rewardedOnScreen = task;
        AdEvent(AdAction::Show, AdType::RewardedVideo, Name(), id);
        LogShowDone("ShowRewardedVideo", Advertiser::NetworkF, idIdx);
        return true;
    }
    // A refused show leaves the object valid only when another full-screen ad was in the way.
    if (ad != nullptr && !ad->IsValid()) {
        // A non-null ad proves that idIdx lies within the array, so the cast cannot wrap and
        // LoadOf finds its object. Only this slot is reloaded, unlike after a failed interstitial.
        LoadRewarded(placement, static_cast<size_t>(idIdx));
    }
    AdEvent(AdAction::FailedShow, AdType::RewardedVideo, Name(), id);
    HandOn(task, m_rewardedTask, m_rewardedOnScreen);
    return false;
}

// One valid ad at any index is enough. If only the second of two ids is filled this returns true,
// yet a show at index 0 still fails and the request has to reach index 1.
bool AdNetworkF::IsRewardedVideoReady(AdPlacement placement) {
    const auto found = rewards.find(placement);
    if (found == rewards.end()) {
        return false;
    }
    for (const services::NetworkFRewardedVideoAd& ad : found->second) {
        if (ad.IsValid()) {
            return true;
        }
    }
    return false;
}

// True means that a load was started, not that a banner is visible. The task learns the outcome
// later, from the impression, a failure, the deadline or a HideBanner that comes first.
bool AdNetworkF::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    // Hidden before the task is kept: a load still on its way belongs to the earlier request.
    HideBanner();
    m_bannerTask = task;
    // Every platform has at least one banner id.
    const int last = static_cast<int>(id_banners.size()) - 1;
    // An index past the end repeats the last unit: with one id, 1 becomes 0; with two ids, 3
    // becomes 1 and -1 becomes 0. std::clamp needs last to be at least 0, so the list must not be
    // empty.
    idIdx = std::clamp(idIdx, 0, last);
    const auto slot = static_cast<size_t>(idIdx);
    // Growing fills the slots in between with null pointers: a first request at index 1 leaves
    // slot 0 null, which ReleaseBanners skips.
    if (banners.size() <= slot) {
        banners.resize(slot + 1);
    }
    auto banner = std::make_shared<LiveBanner>(
        LiveBanner{services::NetworkFAdView(id_banners[slot], services::NetworkFAdSize::BannerHeight50)});
    RegisterWithManager(banner->view);
    banners[slot] = banner;
    // Attached before LoadAd, so that an answer finds its handlers however soon it comes.
    AttachBannerHandlers(banner, idIdx);
    banner->view.LoadAd();
    const float timeout = services::AdMediationTimings().bannerLoadTimeoutSeconds;
    // Weak: a view released before its deadline ended its request already.
    m_bannerDeadline.Begin(timeout, m_life.Guard([this, held = std::weak_ptr<LiveBanner>(banner), timeout] {
        const std::shared_ptr<LiveBanner> live = held.lock();
        if (!live || live->answer != BannerAnswer::None) {
            return;
        }
        // Marked as failed before the timeout is reported: a fill or failure that arrives late
        // then returns early and cannot serve or advance the request a second time.
        live->answer = BannerAnswer::Failed;
        LoadTimedOut(Advertiser::NetworkF, AdType::Banner, live->view.PlacementId(), timeout, m_bannerTask);
    }));
    return true;
}

void AdNetworkF::HideBanner() {
    // A released view's load is never answered, so the request it was loading for ends here.
    if (const std::optional<std::string> loading = ReleaseBanners()) {
        EndWithoutBanner(m_bannerTask, *loading);
    }
}

// Returns the unit id of a view whose request is still open, or nothing if each view was already
// shown or had failed. Loaded counts as open because the task is completed only at the impression.
// The slots stay in the array as null pointers.
std::optional<std::string> AdNetworkF::ReleaseBanners() {
    std::optional<std::string> loading;
    for (std::shared_ptr<LiveBanner>& banner : banners) {
        if (banner) {
            if (banner->answer == BannerAnswer::None || banner->answer == BannerAnswer::Loaded) {
                loading = banner->view.PlacementId();
            }
            // Disposed explicitly because a running handler may hold another shared pointer to the
            // banner, in which case the reset alone would not destroy the view.
            banner->view.Dispose();
            banner.reset();
        }
    }
    return loading;
}

void AdNetworkF::AttachBannerHandlers(const std::shared_ptr<LiveBanner>& banner, int idIdx) {
    services::NetworkFAdViewEvents& events = banner->view.Events();
    const std::string id = banner->view.PlacementId();
    // Weak: a view released before the SDK's answer arrives is gone for the adapter.
    const std::weak_ptr<LiveBanner> held = banner;
    events.DidLoad = m_life.Guard([this, held, id, idIdx] {
        if (const std::shared_ptr<LiveBanner> live = held.lock()) {
            OnBannerLoaded(*live, id, idIdx);
        }
    });
    events.DidFailWithError = m_life.Guard([this, held, id](const std::string& error) {
        // The locked pointer keeps the banner in memory until OnBannerFailed returns. ReqNextAd
        // may lead to the slot being released, and the function still writes to the banner after
        // that call.
        if (const std::shared_ptr<LiveBanner> live = held.lock()) {
            OnBannerFailed(*live, id, error);
        }
    });
    events.WillLogImpression = m_life.Guard([this, held, id] {
        Logger::Log("Ad view logged impression.");
        if (const std::shared_ptr<LiveBanner> live = held.lock()) {
            OnBannerImpression(*live, id);
        }
    });
    events.DidClick = m_life.Guard([this, id] {
        Logger::Log("Ad view clicked.");
        AdEvent(AdAction::Clicked, AdType::Banner, Name(), id);
    });
}

void AdNetworkF::OnBannerLoaded(LiveBanner& banner, const std::string& id, int idIdx) {
    // Accepts one fill per view. A repeated fill, or one that comes after the deadline marked the
    // view as failed, changes nothing.
    if (banner.answer != BannerAnswer::None) {
        return;
    }
    banner.answer = BannerAnswer::Loaded;
    m_bannerDeadline.Met();
    Logger::Log("NetworkF ad view loaded.");
    // Without a manager or a banner layout only the resizing is skipped; the view is shown all the
    // same.
    if (BannerLayout* layout = Ads::Instance ? Ads::Instance->UIBanner() : nullptr) {
        layout->ResetSize(kBannerStripHeight);
    }
    banner.view.Show(services::NetworkFAdPosition::Bottom);
    AdEvent(AdAction::Loaded, AdType::Banner, Name(), id);
    AdEvent(AdAction::Show, AdType::Banner, Name(), id);
    LogShowDone("ShowBanner", Advertiser::NetworkF, idIdx);
}

void AdNetworkF::OnBannerImpression(LiveBanner& banner, const std::string& id) {
    // The view is on screen only now: a fill can still fail to show until then.
    if (banner.answer != BannerAnswer::Loaded) {
        return;
    }
    // Set before the task is told, so a repeated impression cannot complete it twice and a later
    // failure is ignored.
    banner.answer = BannerAnswer::Shown;
    TraceFilled(m_bannerTask, id);
    TraceImpression(m_bannerTask, id);
    if (m_bannerTask) {
        m_bannerTask->OnAdCompletedSuccess(Advertiser::NetworkF);
    }
}

void AdNetworkF::OnBannerFailed(LiveBanner& banner, const std::string& id, const std::string& error) {
    // A repeated failure is the same failure; one after the impression comes when the task has already
    // been served, and handing it on would show a second banner.
    if (banner.answer == BannerAnswer::Failed || banner.answer == BannerAnswer::Shown) {
        return;
    }
    Logger::Log("Ad view failed to load with error: " + error);
    // No answer yet means the load itself failed and the deadline is still running. Otherwise the
    // view was filled but failed before its impression, and OnBannerLoaded has already met the
    // deadline. Both cases ask the task for the next ad.
    if (banner.answer == BannerAnswer::None) {
        m_bannerDeadline.Met();
        TraceLoadFailed(m_bannerTask, id, error);
    } else {
        TraceFailed(m_bannerTask, id, error);
    }
    if (m_bannerTask) {
        m_bannerTask->ReqNextAd();
    }
    banner.answer = BannerAnswer::Failed;
    AdEvent(AdAction::FailedShow, AdType::Banner, Name(), id);
}

// Ending m_life first makes the guarded handlers drop whatever the SDK still raises, including
// during the disposal below. ReleaseBanners is called directly and its result ignored, so unlike
// in HideBanner no task is told that its banner ended.
void AdNetworkF::OnDestroy() {
    m_life.End();
    ReleaseBanners();
    for (services::NetworkFInterstitialAd& ad : interstitialAds) {
        ad.Dispose();
    }
    for (auto& [placement, ads] : rewards) {
        for (services::NetworkFRewardedVideoAd& ad : ads) {
            ad.Dispose();
        }
    }
    Logger::Log("NetworkF adapter destroyed.");
}

}  // namespace KaloGame
