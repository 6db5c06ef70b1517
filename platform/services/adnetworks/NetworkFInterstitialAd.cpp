#include "platform/services/adnetworks/NetworkFInterstitialAd.h"

#include <memory>
#include <utility>

#include "platform/services/adnetworks/NetworkFObject.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

namespace engine {

class NetworkFInterstitialAd::State final : public SimulatedFullScreenAd {
public:
    explicit State(std::string placementId)
        : SimulatedFullScreenAd(AdNetwork::F, AdFormat::Interstitial, placementId),
          object(std::move(placementId)) {}

    NetworkFInterstitialEvents events;
    NetworkFObject object;

    void OnLoaded() override { object.Raise(events.DidLoad); }
    void OnFailedToLoad(LoadFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFLoadError(failure, UnitId()));
    }
    void OnImpression() override { object.Raise(events.WillLogImpression); }
    void OnClicked() override { object.Raise(events.DidClick); }
    void OnClosed(bool /*watchedToEnd*/) override { object.Raise(events.DidClose); }
    void OnShowFailed(ShowFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFShowError(failure));
    }
};

NetworkFInterstitialAd::NetworkFInterstitialAd(std::string placementId)
    : m_state(std::make_shared<State>(std::move(placementId))) {}
NetworkFInterstitialAd::~NetworkFInterstitialAd() = default;
NetworkFInterstitialAd::NetworkFInterstitialAd(NetworkFInterstitialAd&&) noexcept = default;
NetworkFInterstitialAd& NetworkFInterstitialAd::operator=(NetworkFInterstitialAd&&) noexcept = default;

const std::string& NetworkFInterstitialAd::PlacementId() const {
    return m_state->UnitId();
}

NetworkFInterstitialEvents& NetworkFInterstitialAd::Events() {
    return m_state->events;
}

void NetworkFInterstitialAd::Register(SceneObject& object) {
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

void NetworkFInterstitialAd::Dispose() {
    m_state->Destroy();
}

}  // namespace engine
