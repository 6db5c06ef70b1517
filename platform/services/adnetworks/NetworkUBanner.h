#pragma once

#include <string>

namespace services {

enum class NetworkUBannerPosition { TopCenter, BottomCenter };

// Network U's one banner: 320 x 50 density-independent pixels, centred at its edge. Its readiness is
// NetworkUAds::IsReady of its placement; the listeners hear of its loads and shows.
class NetworkUBanner {
public:
    NetworkUBanner() = delete;

    static void SetPosition(NetworkUBannerPosition position);
    // Loads the banner of `placementId`, releasing one of another placement.
    static void Load(const std::string& placementId);
    // Shows the loaded banner: the listeners hear it start and finish, or fail when it is not ready.
    static void Show(const std::string& placementId);
    // Takes the banner off the screen; `destroy` releases it, so that it must be loaded again.
    static void Hide(bool destroy);
};

}  // namespace services
