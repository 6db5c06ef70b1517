#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdEvent.h"
#include "ads/AdPlacement.h"
#include "ads/AdTask.h"
#include "ads/AdType.h"
#include "ads/Advertiser.h"
#include "ads/networks/AdapterSupport.h"
#include "ads/networks/FullScreenLoad.h"
#include "platform/engine/Routine.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"
#include "platform/services/adnetworks/NetworkARewardedAd.h"
#include "platform/services/adnetworks/NetworkASdk.h"

namespace KaloGame {

// The adapter of ad network A: keeps pre-loaded interstitials and rewarded videos per unit, shows the one a
// waterfall entry names when it is ready, and loads full-width banners at the bottom of the screen whose
// height the banner strip of the layout follows.
class AdNetworkA final : public AdBase {
public:
    KaloGame::Advertiser Advertiser() const override { return Advertiser::NetworkA; }
    void InitSdkParams() override;
    engine::Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;
    AdUnits Units() const override;

    // The network's label in every ad event this adapter reports.
    std::string_view Name() const;

    // The unit id of `placement` at `idx`; empty when there is none.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    // Every unit id replaced by the network's test unit of its ad type, for the running platform.
    void SetSdkParamsDebug();
    void OnInitComplete(const services::NetworkAInitializationStatus& status);
    void RequestInterstitial();
    void RequestRewardAd(AdPlacement placement);

    std::string appid;
    std::vector<std::string> unitid_banners;
    std::vector<std::string> interstitialIds;
    std::map<AdPlacement, std::vector<std::string>> rewardUnitIds;
    // Element i belongs to unitid_banners[i]; created on demand and kept for reuse.
    std::vector<services::NetworkABannerView> banners;
    // Element i belongs to interstitialIds[i].
    std::vector<services::NetworkAInterstitialAd> interstitials;
    // Element i of a placement's array belongs to unit id i of that placement's list.
    std::map<AdPlacement, std::vector<services::NetworkARewardedAd>> rewards;
    // The tasks the network's events report to, one per ad type; replaced by every show call.
    std::shared_ptr<AdTask> m_bannerTask;
    std::shared_ptr<AdTask> m_interstitialTask;
    std::shared_ptr<AdTask> m_rewardedTask;

private:
    const std::vector<std::string>* IdsOf(AdPlacement placement) const;
    void Report(AdAction action, AdType type, std::string_view unitId) const;
    void AttachInterstitialHandlers(services::NetworkAInterstitialAd& ad);
    void AttachRewardedHandlers(services::NetworkARewardedAd& ad, AdPlacement placement, int ci);
    void AttachBannerHandlers(size_t view, int shownIdx);
    void OnInterstitialClosed(const services::NetworkAEventSender& sender);
    void OnRewardedClosed(AdPlacement placement, int ci);
    void OnBannerFailedToLoad(size_t view, const services::NetworkALoadError& error);
    void OnBannerLoaded(size_t view, int shownIdx);
    // The loads of the full-screen object at `idx` of `placement`'s (interstitials[idx] or
    // rewards[placement][idx]), which must exist.
    FullScreenLoad& LoadOf(AdPlacement placement, size_t idx);

    // Its handlers drop an SDK answer that comes after OnDestroy, or after the adapter went.
    AdapterLife m_life;
    // Whether banners[i] waits for the answer to its load; a repeated answer is not a second load.
    std::vector<bool> m_bannerLoading;
    // The banner load the request waits on; once it passes, the request moves on and a late fill is dropped.
    LoadDeadline m_bannerDeadline;
    // Its full-screen objects raise no event for a load, so a fill is seen at a show or at the deadline, and
    // a load without fill only times out; a timed-out object is replaced, and its late fill goes with it.
    std::map<std::pair<AdPlacement, size_t>, FullScreenLoad> m_loads;
    // The requests whose full-screen ad is on screen, until it closes.
    std::shared_ptr<AdTask> m_interstitialOnScreen;
    std::shared_ptr<AdTask> m_rewardedOnScreen;
};

}  // namespace KaloGame
