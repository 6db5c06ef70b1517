/*
 * Presents a simulated full-screen ad as network A's rewarded video. The public object forwards to
 * a shared State, whose callbacks raise the opening, reward and closed events. The reward hangs on
 * the video's completion and not on the close, so the two reach the game separately.
 */
#include "platform/services/adnetworks/NetworkARewardedAd.h"

#include <memory>
#include <utility>

#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

namespace services {

class NetworkARewardedAd::State final : public SimulatedFullScreenAd {
public:
    explicit State(std::string unitId)
        : SimulatedFullScreenAd(AdNetwork::A, AdFormat::Rewarded, std::move(unitId)) {}

    NetworkARewardedEvents events;

    void OnImpression() override { RaiseEvent(events.OnAdOpening, Sender()); }
    void OnVideoCompleted() override {
        // The amount and type are read when the video ends, so a behaviour changed while it plays
        // decides the reward.
        const AdNetworkBehaviour& behaviour = AdNetworkSimulator::Of(AdNetwork::A).Behaviour();
        RaiseEvent(events.OnUserEarnedReward, Sender(),
                   NetworkAReward{behaviour.rewardAmount, behaviour.rewardType});
    }
    // The flag can be ignored because OnVideoCompleted has already dealt with the reward.
    void OnClosed(bool /*watchedToEnd*/) override { RaiseEvent(events.OnAdClosed, Sender()); }

private:
    NetworkAEventSender Sender() const { return {"RewardedAd", UnitId()}; }
};

NetworkARewardedAd::NetworkARewardedAd(std::string unitId)
    : m_state(std::make_shared<State>(std::move(unitId))) {}
// Defaulted here because destroying the holder needs the complete State.
NetworkARewardedAd::~NetworkARewardedAd() = default;
NetworkARewardedAd::NetworkARewardedAd(NetworkARewardedAd&&) noexcept = default;
NetworkARewardedAd& NetworkARewardedAd::operator=(NetworkARewardedAd&&) noexcept = default;

const std::string& NetworkARewardedAd::UnitId() const {
    return m_state->UnitId();
}

NetworkARewardedEvents& NetworkARewardedAd::Events() {
    return m_state->events;
}

void NetworkARewardedAd::LoadAd() {
    m_state->Load();
}

bool NetworkARewardedAd::IsLoaded() const {
    return m_state->IsReady();
}

bool NetworkARewardedAd::Show() {
    return m_state->Show();
}

}  // namespace services
