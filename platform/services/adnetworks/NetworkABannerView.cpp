/*
 * Presents a simulated banner through network A's banner interface. The view forwards its calls to
 * a shared State, and the simulated banner beneath calls back into State's overrides, which turn
 * each outcome into one of network A's events. Handlers live in State, so they stay reachable for
 * as long as the state does. Sizes are given in density-independent pixels and become device
 * pixels once, when State is built.
 */
#include "platform/services/adnetworks/NetworkABannerView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/services/QuotedText.h"
#include "platform/services/adnetworks/SimulatedBanner.h"

namespace services {

namespace {
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;
constexpr float kAdaptiveHeightShare = 0.15f;
constexpr int kAdaptiveLeastHeight = 50;
constexpr int kAdaptiveMostHeight = 90;

// A screen 1080 pixels wide at a density scale of 3 is 360 across.
int ScreenWidthDensityIndependent() {
    return static_cast<int>(std::lround(DeviceScreenWidth() / DeviceDensityScale()));
}

// Any failure other than NoFill is reported as an invalid unit id.
std::string LoadErrorMessage(LoadFailure failure, const std::string& unitId) {
    return failure == LoadFailure::NoFill
               ? "No fill."
               : "Invalid request: the ad unit id " + QuotedText(unitId) + " is not valid.";
}
}  // namespace

NetworkAAdSize NetworkAAdSize::Banner() {
    return {kBannerWidth, kBannerHeight};
}

// A width of 360 gives a height of 54; 320 gives 48, raised to 50; 800 gives 120, lowered to 90.
NetworkAAdSize NetworkAAdSize::CurrentOrientationAnchoredAdaptive(int width) {
    // Only kFullWidth is special; any other width is taken as given, without a range check.
    const int across = width == kFullWidth ? ScreenWidthDensityIndependent() : width;
    const int height =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(across) * kAdaptiveHeightShare)),
                   kAdaptiveLeastHeight, kAdaptiveMostHeight);
    return {across, height};
}

// Shared rather than owned outright, so an answer still due can hold it after the view has gone.
class NetworkABannerView::State final : public SimulatedBanner {
public:
    State(std::string unitId, NetworkAAdSize size, NetworkAAdPosition position)
        : SimulatedBanner(AdNetwork::A, std::move(unitId),
                          {DevicePixels(static_cast<float>(size.Width())),
                           DevicePixels(static_cast<float>(size.Height()))},
                          position == NetworkAAdPosition::Top ? BannerEdge::Top : BannerEdge::Bottom, true) {}

    NetworkABannerEvents events;

    void OnLoaded() override { RaiseEvent(events.OnAdLoaded, Sender()); }
    void OnFailedToLoad(LoadFailure failure) override {
        // The message quotes the unit id only for an invalid request.
        RaiseEvent(events.OnAdFailedToLoad, Sender(), NetworkALoadError{LoadErrorMessage(failure, UnitId())});
    }
    // Network A's banner view has no event for a fill it did not show: a loaded view is on screen.
    bool ReportsShowFailures() const override { return false; }
    // The page is handed to the device's browser at once, so the overlay it opened closes again.
    void OnClicked() override {
        // Both events come from the one click, opening first, so handlers that pause and resume
        // around the page stay paired.
        RaiseEvent(events.OnAdOpening, Sender());
        RaiseEvent(events.OnAdClosed, Sender());
    }

private:
    // Built anew for each event and holding its own strings, so a handler may keep a copy after
    // the banner is gone.
    NetworkAEventSender Sender() const { return {"BannerView", UnitId()}; }
};

NetworkABannerView::NetworkABannerView(std::string unitId, NetworkAAdSize size, NetworkAAdPosition position)
    : m_state(std::make_shared<State>(std::move(unitId), size, position)) {}
// The destructor and the moves are defined here because the holder calls State's Destroy, which
// needs the complete type. A moved-from view holds no state, so its other methods must not be
// called.
NetworkABannerView::~NetworkABannerView() = default;
NetworkABannerView::NetworkABannerView(NetworkABannerView&&) noexcept = default;
NetworkABannerView& NetworkABannerView::operator=(NetworkABannerView&&) noexcept = default;

const std::string& NetworkABannerView::UnitId() const {
    return m_state->UnitId();
}

NetworkABannerEvents& NetworkABannerView::Events() {
    return m_state->events;
}

void NetworkABannerView::LoadAd() {
    m_state->Load();
}

void NetworkABannerView::Show() {
    m_state->SetVisible(true);
}

void NetworkABannerView::Hide() {
    m_state->SetVisible(false);
}

void NetworkABannerView::Destroy() {
    // The holder calls Destroy again when the view itself goes, so State has to accept a second
    // call.
    m_state->Destroy();
}

float NetworkABannerView::GetHeightInPixels() const {
    return m_state->SizeInPixels().y;
}

float NetworkABannerView::GetWidthInPixels() const {
    return m_state->SizeInPixels().x;
}

}  // namespace services
