#pragma once

#include <functional>
#include <string>

#include "platform/services/adnetworks/AdStateHolder.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace services {

// The banner size network F offers here: the screen's width, 50 density-independent pixels high.
enum class NetworkFAdSize { BannerHeight50 };
enum class NetworkFAdPosition { Top, Bottom };

struct NetworkFAdViewEvents {
    std::function<void()> DidLoad;
    // A load that did not fill, or a fill that could not be shown.
    std::function<void(const std::string& error)> DidFailWithError;
    std::function<void()> WillLogImpression;
    std::function<void()> DidClick;
};

// Network F's banner view for one placement: on the screen once loaded and shown at an edge. Its events
// come through the scene object it is registered with.
class NetworkFAdView {
public:
    NetworkFAdView(std::string placementId, NetworkFAdSize size);
    // Releases the view.
    ~NetworkFAdView();
    NetworkFAdView(NetworkFAdView&&) noexcept;
    NetworkFAdView& operator=(NetworkFAdView&&) noexcept;

    const std::string& PlacementId() const;
    NetworkFAdViewEvents& Events();
    void Register(engine::SceneObject& object);

    void LoadAd();
    void Show(NetworkFAdPosition position);
    void Dispose();

    class State;

private:
    AdStateHolder<State> m_state;
};

}  // namespace services
