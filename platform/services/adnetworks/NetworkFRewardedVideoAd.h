#pragma once

#include <functional>
#include <string>

#include "platform/services/adnetworks/AdStateHolder.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace services {

struct NetworkFRewardedVideoEvents {
    std::function<void()> DidLoad;
    // A load that did not fill, or a show that failed.
    std::function<void(const std::string& error)> DidFailWithError;
    std::function<void()> WillLogImpression;
    std::function<void()> DidClick;
    // The video played to its end; DidSucceed follows at once, as the reward is granted.
    std::function<void()> VideoComplete;
    std::function<void()> DidSucceed;
    std::function<void()> DidClose;
};

// Network F's rewarded video ad object for one placement; a video closed before its end is neither
// complete nor succeeded. Its events come through the scene object it is registered with.
class NetworkFRewardedVideoAd {
public:
    explicit NetworkFRewardedVideoAd(std::string placementId);
    // Releases the ad object.
    ~NetworkFRewardedVideoAd();
    NetworkFRewardedVideoAd(NetworkFRewardedVideoAd&&) noexcept;
    NetworkFRewardedVideoAd& operator=(NetworkFRewardedVideoAd&&) noexcept;

    const std::string& PlacementId() const;
    NetworkFRewardedVideoEvents& Events();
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
