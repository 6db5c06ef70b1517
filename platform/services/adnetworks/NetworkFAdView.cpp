/*
 * Presents a simulated banner through network F's ad view. The view forwards to a shared State,
 * which raises every event through its NetworkFObject, the same object that Register ties to a
 * scene object. The banner starts at the bottom edge, and Show can move it.
 */
#include "platform/services/adnetworks/NetworkFAdView.h"

#include <memory>
#include <utility>

#include "platform/services/adnetworks/NetworkFObject.h"
#include "platform/services/adnetworks/SimulatedBanner.h"

namespace services {

namespace {
constexpr float kBannerHeight = 50.0f;

// The requested size is not consulted: each banner spans the screen and has the same height.
engine::Vector2 PixelSize(NetworkFAdSize /*size*/) {
    return {DeviceScreenWidth(), DevicePixels(kBannerHeight)};
}
}  // namespace

class NetworkFAdView::State final : public SimulatedBanner {
public:
    // The base is initialised before the member, so the id is passed on intact there and moved
    // only afterwards.
    State(std::string placementId, NetworkFAdSize size)
        : SimulatedBanner(AdNetwork::F, placementId, PixelSize(size), BannerEdge::Bottom, false),
          object(std::move(placementId)) {}

    NetworkFAdViewEvents events;
    NetworkFObject object;

    void OnLoaded() override { object.Raise(events.DidLoad); }
    void OnFailedToLoad(LoadFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFLoadError(failure, UnitId()));
    }
    void OnImpression() override { object.Raise(events.WillLogImpression); }
    void OnClicked() override { object.Raise(events.DidClick); }
    // Load and show failures share one event, so a handler tells them apart by the error it
    // receives.
    void OnShowFailed(ShowFailure failure) override {
        object.Raise(events.DidFailWithError, NetworkFShowError(failure));
    }
};

NetworkFAdView::NetworkFAdView(std::string placementId, NetworkFAdSize size)
    : m_state(std::make_shared<State>(std::move(placementId), size)) {}
NetworkFAdView::~NetworkFAdView() = default;
NetworkFAdView::NetworkFAdView(NetworkFAdView&&) noexcept = default;
NetworkFAdView& NetworkFAdView::operator=(NetworkFAdView&&) noexcept = default;

const std::string& NetworkFAdView::PlacementId() const {
    return m_state->UnitId();
}

NetworkFAdViewEvents& NetworkFAdView::Events() {
    return m_state->events;
}

void NetworkFAdView::Register(engine::SceneObject& object) {
    m_state->object.Register(object);
}

void NetworkFAdView::LoadAd() {
    m_state->Load();
}

void NetworkFAdView::Show(NetworkFAdPosition position) {
    // The edge is set before the banner is made visible, so it does not first appear at the old
    // one.
    m_state->SetEdge(position == NetworkFAdPosition::Top ? BannerEdge::Top : BannerEdge::Bottom);
    m_state->SetVisible(true);
}

void NetworkFAdView::Dispose() {
    m_state->Destroy();
}

}  // namespace services
