#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdBase.h"
#include "ads/AdPlacement.h"
#include "ads/AdType.h"
#include "ads/Advertiser.h"
#include "ads/networks/FullScreenLoad.h"
#include "platform/engine/Routine.h"
#include "platform/services/adnetworks/NetworkUAds.h"

namespace KaloGame {

// The adapter of ad network U. The network addresses its ads by placement name and keeps one placement
// per ad type, so a waterfall entry's unit index selects nothing here; its SDK keeps the loaded ads and
// tells this adapter, as its listener, how each show finished, and that finish completes the task.
class AdNetworkU final : public AdBase, public services::NetworkUListener {
public:
    AdNetworkU();

    std::string gameId;
    std::string placementId_banner;
    std::string placementId_video;
    std::map<AdPlacement, std::string> rewardIds;
    // The task of the last show call of each type; the network's later finish reports to it.
    std::shared_ptr<AdTask> m_bannerTask;
    std::shared_ptr<AdTask> m_interstitialTask;
    std::shared_ptr<AdTask> m_rewardedTask;

    // The network's label in every ad event of this adapter.
    std::string_view Name() const;

    KaloGame::Advertiser Advertiser() const override { return KaloGame::Advertiser::NetworkU; }
    void InitSdkParams() override;
    engine::Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    // One per ad type: the network's placements.
    AdUnits Units() const override;

    // A fill meets its placement's load; the SDK answers readiness itself. An error is kept for the trace
    // of the failed finish it comes before; a start is the SDK's word that the ad is on screen.
    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, services::NetworkUShowResult result) override;

    // The placement of an ad type or rewarded placement; none for a rewarded placement without one.
    // `idx` selects nothing: the network has one placement per kind.
    std::optional<std::string> GetPlacementId(AdPlacement placement, int idx) const;
    // The rewarded placement to show for `placement`: its own, else the first one the adapter has.
    std::string GetPlacementId(AdPlacement placement) const;
    bool IsRewardPlacementId(const std::string& placementId) const;

private:
    void OnRewardedFinished(const std::string& placementId, services::NetworkUShowResult result) const;
    // The request whose ad of `placementId` the SDK was asked to show; null for none.
    const std::shared_ptr<AdTask>& ShownTask(const std::string& placementId) const;
    // The loads of a video placement.
    FullScreenLoad& LoadOf(const std::string& placementId);
    // Whether the SDK holds a fill of the placement that counts: not one that came after its load timed out.
    bool HoldsFill(const std::string& placementId) const;

    std::string m_lastError;
    // Its SDK's error report names no placement, so a load that did not fill is seen at its deadline.
    std::map<std::string, FullScreenLoad, std::less<>> m_loads;

    // The requests whose video the SDK was asked to show, until its finish arrives.
    std::shared_ptr<AdTask> m_interstitialOnScreen;
    std::shared_ptr<AdTask> m_rewardedOnScreen;
};

}  // namespace KaloGame
