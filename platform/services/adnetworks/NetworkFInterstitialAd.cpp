/*
 * Gives the game an interstitial object that holds no ad logic itself: calls pass through m_state
 * to a SimulatedFullScreenAd, and its hooks come back as the handlers in Events, raised through
 * the registered scene object. Handlers and scene object should therefore be set before LoadAd, or
 * the first events find nothing to call.
 */
#include "platform/services/adnetworks/NetworkFInterstitialAd.h"

#include <memory>
#include <utility>

#include "platform/services/adnetworks/NetworkFFullScreenState.h"

namespace services {

// NetworkFInterstitialEvents has no VideoComplete member, so the base's OnVideoCompleted compiles
// to an empty body here.
class NetworkFInterstitialAd::State final : public NetworkFFullScreenState<NetworkFInterstitialEvents> {
public:
    explicit State(std::string placementId)
        : NetworkFFullScreenState(AdFormat::Interstitial, std::move(placementId)) {}
};

NetworkFInterstitialAd::NetworkFInterstitialAd(std::string placementId)
    : m_state(std::make_shared<State>(std::move(placementId))) {}
// Defaulted here rather than in the header, which only declares State.
NetworkFInterstitialAd::~NetworkFInterstitialAd() = default;
NetworkFInterstitialAd::NetworkFInterstitialAd(NetworkFInterstitialAd&&) noexcept = default;
NetworkFInterstitialAd& NetworkFInterstitialAd::operator=(NetworkFInterstitialAd&&) noexcept = default;

const std::string& NetworkFInterstitialAd::PlacementId() const {
    return m_state->UnitId();
}

NetworkFInterstitialEvents& NetworkFInterstitialAd::Events() {
    return m_state->events;
}

void NetworkFInterstitialAd::Register(engine::SceneObject& object) {
    m_state->object.Register(object);
}

void NetworkFInterstitialAd::LoadAd() {
    m_state->Load();
}

bool NetworkFInterstitialAd::IsValid() const {
    return m_state->IsReady();
}

bool NetworkFInterstitialAd::Show() {
    return m_state->Show();
}

// After this IsValid is false and LoadAd does nothing; a second call returns at once.
void NetworkFInterstitialAd::Dispose() {
    m_state->Destroy();
}

}  // namespace services
