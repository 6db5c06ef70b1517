#include "platform/services/adnetworks/NetworkFRewardedVideoAd.h"

#include <memory>
#include <utility>

#include "platform/services/adnetworks/NetworkFObject.h"
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

namespace engine {

class NetworkFRewardedVideoAd::State final : public SimulatedFullScreenAd {
public:
    explicit State(std::string placementId)
        : SimulatedFullScreenAd(AdNetwork::F, AdFormat::Rewarded, placementId),
          object(std::move(placementId)) {}

    NetworkFRewardedVideoEvents events;
    NetworkFObject object;

    void OnLoaded() override { object.Raise(events.DidLoad); }
    void OnFailedToLoad(LoadFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFLoadError(failure, UnitId()));
    }
    void OnImpression() override { object.Raise(events.WillLogImpression); }
    void OnClicked() override { object.Raise(events.DidClick); }
    void OnVideoCompleted() override {
        object.Raise(events.VideoComplete);
        object.Raise(events.DidSucceed);
    }
    void OnClosed(bool /*watchedToEnd*/) override { object.Raise(events.DidClose); }
    void OnShowFailed(ShowFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFShowError(failure));
    }
};

NetworkFRewardedVideoAd::NetworkFRewardedVideoAd(std::string placementId)
    : m_state(std::make_shared<State>(std::move(placementId))) {}
NetworkFRewardedVideoAd::~NetworkFRewardedVideoAd() = default;
NetworkFRewardedVideoAd::NetworkFRewardedVideoAd(NetworkFRewardedVideoAd&&) noexcept = default;
NetworkFRewardedVideoAd& NetworkFRewardedVideoAd::operator=(NetworkFRewardedVideoAd&&) noexcept = default;

const std::string& NetworkFRewardedVideoAd::PlacementId() const {
    return m_state->UnitId();
}

NetworkFRewardedVideoEvents& NetworkFRewardedVideoAd::Events() {
    return m_state->events;
}

void NetworkFRewardedVideoAd::Register(SceneObject& object) {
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

void NetworkFRewardedVideoAd::Dispose() {
    m_state->Destroy();
}

}  // namespace engine
