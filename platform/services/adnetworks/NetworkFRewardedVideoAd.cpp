/*
 * Gives the game a rewarded video object whose calls pass through m_state to a
 * SimulatedFullScreenAd. The hooks return through NetworkFFullScreenState as the handlers in
 * Events, the reward among them, so the game has to attach its handlers and register a scene
 * object before it loads.
 */
#include "platform/services/adnetworks/NetworkFRewardedVideoAd.h"

#include <memory>
#include <utility>

#include "platform/services/adnetworks/NetworkFFullScreenState.h"

namespace services {

// This event set has VideoComplete, so the base's OnVideoCompleted is compiled in: it raises
// VideoComplete, then DidSucceed. OnClosed raises DidClose without saying whether the video was
// watched to its end.
class NetworkFRewardedVideoAd::State final : public NetworkFFullScreenState<NetworkFRewardedVideoEvents> {
public:
    explicit State(std::string placementId)
        : NetworkFFullScreenState(AdFormat::Rewarded, std::move(placementId)) {}
};

NetworkFRewardedVideoAd::NetworkFRewardedVideoAd(std::string placementId)
    : m_state(std::make_shared<State>(std::move(placementId))) {}
// Defaulted here rather than in the header, which only declares State.
NetworkFRewardedVideoAd::~NetworkFRewardedVideoAd() = default;
NetworkFRewardedVideoAd::NetworkFRewardedVideoAd(NetworkFRewardedVideoAd&&) noexcept = default;
NetworkFRewardedVideoAd& NetworkFRewardedVideoAd::operator=(NetworkFRewardedVideoAd&&) noexcept = default;

const std::string& NetworkFRewardedVideoAd::PlacementId() const {
    return m_state->UnitId();
}

NetworkFRewardedVideoEvents& NetworkFRewardedVideoAd::Events() {
    return m_state->events;
}

void NetworkFRewardedVideoAd::Register(engine::SceneObject& object) {
    m_state->object.Register(object);
}

void NetworkFRewardedVideoAd::LoadAd() {
    m_state->Load();
}

bool NetworkFRewardedVideoAd::IsValid() const {
    return m_state->IsReady();
}

bool NetworkFRewardedVideoAd::Show() {
    return m_state->Show();
}

// The object cannot be used again: later loads are ignored and IsValid stays false.
void NetworkFRewardedVideoAd::Dispose() {
    m_state->Destroy();
}

}  // namespace services
