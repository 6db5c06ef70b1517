/*
 * Presents a simulated full-screen ad as network A's interstitial. Calls go down to the shared
 * State, and the simulated ad's callbacks come back up as the opening, leaving and closed events.
 * LoadAd has to fill before Show can succeed, and IsLoaded tells when it has.
 */
#include "platform/services/adnetworks/NetworkAInterstitialAd.h"

#include <memory>
#include <utility>

#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

namespace services {

class NetworkAInterstitialAd::State final : public SimulatedFullScreenAd {
public:
    explicit State(std::string unitId)
        : SimulatedFullScreenAd(AdNetwork::A, AdFormat::Interstitial, std::move(unitId)) {}

    NetworkAInterstitialEvents events;

    void OnImpression() override { RaiseEvent(events.OnAdOpening, Sender()); }
    void OnClicked() override { RaiseEvent(events.OnAdLeavingApplication, Sender()); }
    // Closing raises the same event however much was watched, since an interstitial has no reward
    // to decide.
    void OnClosed(bool /*watchedToEnd*/) override { RaiseEvent(events.OnAdClosed, Sender()); }

private:
    NetworkAEventSender Sender() const { return {"InterstitialAd", UnitId()}; }
};

NetworkAInterstitialAd::NetworkAInterstitialAd(std::string unitId)
    : m_state(std::make_shared<State>(std::move(unitId))) {}
// Defaulted here, where State is complete, because the holder's clean-up calls into it.
NetworkAInterstitialAd::~NetworkAInterstitialAd() = default;
NetworkAInterstitialAd::NetworkAInterstitialAd(NetworkAInterstitialAd&&) noexcept = default;
NetworkAInterstitialAd& NetworkAInterstitialAd::operator=(NetworkAInterstitialAd&&) noexcept = default;

const std::string& NetworkAInterstitialAd::UnitId() const {
    return m_state->UnitId();
}

NetworkAInterstitialEvents& NetworkAInterstitialAd::Events() {
    return m_state->events;
}

void NetworkAInterstitialAd::LoadAd() {
    m_state->Load();
}

bool NetworkAInterstitialAd::IsLoaded() const {
    return m_state->IsReady();
}

bool NetworkAInterstitialAd::Show() {
    return m_state->Show();
}

void NetworkAInterstitialAd::Destroy() {
    // The state stays held after this, so UnitId and Events can still be reached.
    m_state->Destroy();
}

}  // namespace services
