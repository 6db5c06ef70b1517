#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdPlacement.h"
#include "ads/AdType.h"
#include "ads/Advertiser.h"
#include "ads/networks/AdapterSupport.h"
#include "ads/networks/FullScreenLoad.h"
#include "platform/engine/Routine.h"
#include "platform/services/adnetworks/NetworkFAdView.h"
#include "platform/services/adnetworks/NetworkFInterstitialAd.h"
#include "platform/services/adnetworks/NetworkFRewardedVideoAd.h"

namespace KaloGame {

// The adapter of ad network F. Interstitial and rewarded objects are created once at start-up and
// reloaded after every close; a banner is a fresh 50-pixel-high view per request. Every ad object is
// registered with the ad manager's scene object, through which the SDK delivers its events.
class AdNetworkF final : public AdBase {
public:
    // What a banner view's load came to so far.
    // Loaded: the fill is put up and waits for the SDK's impression, which makes it Shown.
    enum class BannerAnswer { None, Loaded, Shown, Failed };
    // A banner view in its slot. The SDK may answer a load twice, answer it after the view was
    // released, or fail to show a fill it reported; the banner task hears one answer per view.
    struct LiveBanner {
        services::NetworkFAdView view;
        BannerAnswer answer = BannerAnswer::None;
    };
    using RewardedAds = std::vector<services::NetworkFRewardedVideoAd>;

    AdNetworkF() = default;

    // Network F's label in every ad event of this adapter.
    std::string_view Name() const;

    KaloGame::Advertiser Advertiser() const override { return Advertiser::NetworkF; }
    void InitSdkParams() override;
    engine::Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;
    AdUnits Units() const override;

    // The unit id at `idx` of the list for `placement`, or "" when there is none.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void InitInterstitial();
    void LoadInterstitial();
    RewardedAds InitRewardedVideoOne(AdPlacement adsPos,
                                     const std::vector<std::string>& rewardedvideo_placement_ids);

    std::vector<std::string> id_banners;
    std::vector<std::string> id_interstitials;
    std::map<AdPlacement, std::vector<std::string>> rewardIds;
    // Slot i holds the live view for id_banners[i], or null.
    std::vector<std::shared_ptr<LiveBanner>> banners;
    std::vector<services::NetworkFInterstitialAd> interstitialAds;
    std::map<AdPlacement, RewardedAds> rewards;
    std::shared_ptr<AdTask> m_bannerTask;
    std::shared_ptr<AdTask> m_interstitialTask;
    std::shared_ptr<AdTask> m_rewardedTask;

private:
    void AttachInterstitialHandlers(services::NetworkFInterstitialAd& ad, size_t idx);
    void AttachRewardedHandlers(services::NetworkFRewardedVideoAd& ad, AdPlacement adsPos, size_t idx);
    // Releases every banner view; the unit of one whose request was still waiting (loading, or loaded and
    // not yet on screen), if any.
    std::optional<std::string> ReleaseBanners();
    void AttachBannerHandlers(const std::shared_ptr<LiveBanner>& banner, int idIdx);
    void OnBannerLoaded(LiveBanner& banner, const std::string& id, int idIdx);
    void OnBannerImpression(LiveBanner& banner, const std::string& id);
    void OnBannerFailed(LiveBanner& banner, const std::string& id, const std::string& error);
    // Null when the placement has no rewarded object at `idx`.
    services::NetworkFRewardedVideoAd* RewardedAt(AdPlacement placement, int idx);
    void LoadRewarded(AdPlacement placement, size_t idx);
    // The loads of the full-screen object at `idx` of `placement`'s (interstitialAds[idx] or
    // rewards[placement][idx]), which must exist.
    FullScreenLoad& LoadOf(AdPlacement placement, size_t idx);

    // Its handlers drop an SDK answer that comes after OnDestroy, or after the adapter went.
    AdapterLife m_life;
    // The banner load the request waits on; once it passes, the request moves on and a late fill is dropped.
    LoadDeadline m_bannerDeadline;
    // A timed-out object is replaced, and its late fill goes with it.
    std::map<std::pair<AdPlacement, size_t>, FullScreenLoad> m_loads;
    // The requests whose full-screen ad is on screen, until it closes.
    std::shared_ptr<AdTask> m_interstitialOnScreen;
    std::shared_ptr<AdTask> m_rewardedOnScreen;
};

}  // namespace KaloGame
