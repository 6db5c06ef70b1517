#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/adnetworks/NetworkUAds.h"
#include "platform/services/adnetworks/NetworkUBanner.h"
#include "platform/services/adnetworks/SimulatedAd.h"
#include "platform/services/adnetworks/SimulatedBanner.h"

namespace services {

class SimulatedFullScreenAd;

// What network U's SDK keeps across its calls, one per engine: the listeners, the placements it has
// loaded or is loading, and its banner.
struct NetworkUPlacements {
    static NetworkUPlacements& Get();
    // The running engine's, or null where there is none yet.
    static NetworkUPlacements* Find();

    std::vector<NetworkUListener*> listeners;
    std::map<std::string, std::shared_ptr<SimulatedFullScreenAd>, std::less<>> placements;
    std::shared_ptr<SimulatedBanner> banner;
    NetworkUBannerPosition bannerPosition = NetworkUBannerPosition::BottomCenter;

    // Each listener still registered when its turn comes.
    void Notify(const std::function<void(NetworkUListener&)>& notification) const;
    void NotifyLoadFailed(LoadFailure failure, const std::string& placementId) const;
    // The error, then the failed finish.
    void NotifyShowFailed(ShowFailure failure, const std::string& placementId) const;
    // The same on the next frame, for a placement with no ad object to answer through.
    static void ShowFailedLater(ShowFailure failure, const std::string& placementId);
};

// The ad object of a video placement, rewarded when its name says so, telling the listeners.
std::shared_ptr<SimulatedFullScreenAd> MakeNetworkUPlacement(const std::string& placementId);
// The banner of a placement, telling the listeners of its loads.
std::shared_ptr<SimulatedBanner> MakeNetworkUBanner(const std::string& placementId,
                                                    NetworkUBannerPosition position);
// The screen edge of a banner position.
BannerEdge NetworkUBannerEdge(NetworkUBannerPosition position);

}  // namespace services
