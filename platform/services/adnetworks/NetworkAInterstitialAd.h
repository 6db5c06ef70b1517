#pragma once

#include <string>

#include "platform/services/adnetworks/AdStateHolder.h"
#include "platform/services/adnetworks/NetworkASdk.h"

namespace services {

struct NetworkAInterstitialEvents {
    NetworkAEvent OnAdOpening;
    NetworkAEvent OnAdClosed;
    // A click on the ad took the player out of the app, to the advertiser's page.
    NetworkAEvent OnAdLeavingApplication;
};

// Network A's interstitial ad object for one unit. Its events go to the handlers attached through
// Events(), on the main thread; a load that does not fill raises none (IsLoaded stays false).
class NetworkAInterstitialAd {
public:
    explicit NetworkAInterstitialAd(std::string unitId);
    // Destroys the ad object.
    ~NetworkAInterstitialAd();
    NetworkAInterstitialAd(NetworkAInterstitialAd&&) noexcept;
    NetworkAInterstitialAd& operator=(NetworkAInterstitialAd&&) noexcept;

    const std::string& UnitId() const;
    NetworkAInterstitialEvents& Events();

    // Loads with the default ad request.
    void LoadAd();
    bool IsLoaded() const;
    // On the screen until the player closes it; false when it cannot show (not loaded, another
    // full-screen ad showing, or a failed show), which raises no event.
    bool Show();
    void Destroy();

    class State;

private:
    AdStateHolder<State> m_state;
};

}  // namespace services
