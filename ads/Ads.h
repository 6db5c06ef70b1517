#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdCallback.h"
#include "ads/AdPlacement.h"
#include "ads/AdShow.h"
#include "ads/AdTask.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/Advertiser.h"
#include "ads/BannerLayout.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Handle.h"

namespace KaloGame {

// The ad manager: owns the network adapters and one waterfall per ad type, turns every banner,
// interstitial and rewarded-video request into an AdTask over the matching waterfall, paces
// interstitials by time or by levels, and holds the banner height the layout reads.
class Ads final : public engine::Component {
public:
    using AdapterFactory = std::function<std::unique_ptr<AdBase>()>;

    static engine::Handle<Ads> Instance;
    static inline engine::EngineLocal<float> BannerHeight{50.0f};
    static inline engine::EngineLocal<float> BannerTopMargin{10.0f};
    static inline engine::EngineLocal<float> BannerBottomMargin{10.0f};

    int LastRewardVideoLevel = 0;
    std::vector<Advertiser> adDisabled;
    std::vector<Advertiser> bannerDisabled{Advertiser::NetworkF};
    std::vector<Advertiser> interstitialDisabled;
    std::vector<Advertiser> rewardedVideoDisabled;
    std::vector<AdPlacement> rewardedVideoPlacements{AdPlacement::SkinReward};
    // One per adapter class, in creation order (networks A, F, U); set by the scene assembly before
    // the manager wakes. Left empty, no network serves and every request fails once its waterfall is
    // walked.
    std::vector<AdapterFactory> AdapterClasses;
    // The level being played, which level pacing counts by; set by the scene assembly.
    std::function<int()> LevelSource;
    // The banner strip of the interface, which the game flow holds as its UIBanner; set by the scene
    // assembly. Null when there is none (then no adapter resizes anything).
    std::function<BannerLayout*()> UIBannerSource;

    void ShowBanner(AdCallback callback);
    void HideBanner();
    void ShowInterstitial(AdCallback callback);
    // `onEarned` runs the moment a network reports the reward, a frame before `callback`.
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement, RewardEarned onEarned = {});
    bool IsRewardedVideoReady(AdPlacement placement) const;
    // Whether an interstitial may play now; the screens ask before they request one.
    bool CanPlayInterstitial() const;
    void PlayedInterstitialAds();
    void OnTaskCompleted(const AdTask& task);

    static float BannerAreaHeight() { return BannerHeight + BannerTopMargin + BannerBottomMargin; }
    bool IsShowUIBanner() const;
    BannerLayout* UIBanner() const { return UIBannerSource ? UIBannerSource() : nullptr; }

    // The requests still waiting for their outcome.
    const std::vector<std::shared_ptr<AdTask>>& RunningTasks() const { return m_tasks; }
    // The adapters, in creation order.
    const std::vector<std::unique_ptr<AdBase>>& Adapters() const { return m_ads; }

    // What the next request of a slot walks, with the origin of its order and the networks the slot drops.
    struct SlotWaterfall {
        AdsRemoteConfig::OrderLookup order;
        AdTask::Waterfall entries;
        std::vector<Advertiser> disabled;
    };
    // `slot` is `Banner`, `Interstitial` or one of `rewardedVideoPlacements`; its waterfall is sorted
    // first, as a request sorts it.
    SlotWaterfall NextWaterfall(AdPlacement slot);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Waterfall = AdTask::Waterfall;

    void Init();
    void StartNetworks();
    // Tells every started network the player's privacy as it is now.
    void SendPrivacySignals() const;
    void ParseCfg(std::string_view cs);
    void SortBanner();
    void SortInterstitial();
    void SortRewardedVideo();
    void SortBannerBy(const std::string& order);
    void SortInterstitialBy(const std::string& order);
    void SortRewardedVideoBy(AdPlacement placement, const std::string& order);
    void InitControl();
    // Rebuilds `list` in place, so that a running task of its type sees the new entries.
    void SortInPlace(std::string_view logPrefix, const std::string& order, std::string& lastCfg,
                     const std::vector<Advertiser>& disabled, Waterfall& list);
    std::shared_ptr<Waterfall> RewardedWaterfall(AdPlacement placement) const;
    void Run(const std::shared_ptr<AdTask>& task);
    std::chrono::system_clock::time_point LocalNow() const;

    std::vector<std::unique_ptr<AdBase>> m_ads;
    std::shared_ptr<Waterfall> m_bannerAds = std::make_shared<Waterfall>();
    std::shared_ptr<Waterfall> m_interstitialAds = std::make_shared<Waterfall>();
    std::map<AdPlacement, std::shared_ptr<Waterfall>> m_rewardedVideoAds;
    Waterfall m_tmp;
    std::vector<std::shared_ptr<AdTask>> m_tasks;
    std::string m_lastBannerCfg;
    std::string m_lastInterstitialCfg;
    std::map<AdPlacement, std::string> m_lastRewardedVideoCfg;
    std::chrono::system_clock::time_point m_lastInterstitialTime;
    int m_lastInterstitialLevel = 0;
};

}  // namespace KaloGame
