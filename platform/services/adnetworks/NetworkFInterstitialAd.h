#pragma once

#include <functional>
#include <string>

#include "platform/services/adnetworks/AdStateHolder.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace services {

struct NetworkFInterstitialEvents {
    std::function<void()> DidLoad;
    // A load that did not fill, or a show that failed.
    std::function<void(const std::string& error)> DidFailWithError;
    std::function<void()> WillLogImpression;
    std::function<void()> DidClick;
    std::function<void()> DidClose;
};

// Network F's interstitial ad object for one placement; its events come through the scene object it is
// registered with.
class NetworkFInterstitialAd {
public:
    explicit NetworkFInterstitialAd(std::string placementId);
    // Releases the ad object.
    ~NetworkFInterstitialAd();
    NetworkFInterstitialAd(NetworkFInterstitialAd&&) noexcept;
    NetworkFInterstitialAd& operator=(NetworkFInterstitialAd&&) noexcept;

    const std::string& PlacementId() const;
    NetworkFInterstitialEvents& Events();
    void Register(engine::SceneObject& object);

    void LoadAd();
    // Loaded, not shown yet and not expired.
    bool IsValid() const;
    // On the screen until the player closes it; false (with DidFailWithError) when it cannot show.
    bool Show();
    void Dispose();

    class State;

private:
    AdStateHolder<State> m_state;
};

}  // namespace services
