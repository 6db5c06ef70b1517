/*
 * Keeps a banner's place on the screen in step with its state and reports each fill's impression
 * or failed show once. Both setters store their value, then run OnStateChanged, which updates
 * AdScreen and hands any report to the network's simulator. The free functions at the end give
 * pixel measures of the current engine's screen, with fallbacks when there is none.
 */
#include "platform/services/adnetworks/SimulatedBanner.h"

#include <memory>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"

namespace services {

SimulatedBanner::SimulatedBanner(AdNetwork network, std::string unitId, engine::Vector2 sizeInPixels,
                                 BannerEdge edge, bool visible)
    : SimulatedAd(network, AdFormat::Banner, std::move(unitId)),
      m_size(sizeInPixels),
      m_edge(edge),
      m_visible(visible) {}

void SimulatedBanner::SetEdge(BannerEdge edge) {
    m_edge = edge;
    OnStateChanged();
}

void SimulatedBanner::SetVisible(bool visible) {
    m_visible = visible;
    OnStateChanged();
}

bool SimulatedBanner::OnScreen() const {
    return !IsDestroyed() && m_visible && LastAnswer().filled && !LastAnswer().failsToShow;
}

void SimulatedBanner::OnStateChanged() {
    if (IsDestroyed()) {
        return;
    }
    // Needs a banner owned by a shared_ptr: shared_from_this throws otherwise.
    const std::shared_ptr<SimulatedBanner> self =
        std::static_pointer_cast<SimulatedBanner>(shared_from_this());
    // Leaves failsToShow out, so that a fill that cannot show still gets past the check below and
    // is reported.
    const bool wantsScreen = m_visible && LastAnswer().filled;
    if (wantsScreen && !LastAnswer().failsToShow) {
        AdScreen::Instance().PlaceBanner(self);
    } else {
        AdScreen::Instance().Forget(*this);
    }
    // With Fills() at 1 and m_reportedFill at 0 the first showing reports; hiding and showing
    // again finds 1 == 1 and returns.
    if (!wantsScreen || m_reportedFill == Fills()) {
        return;
    }
    m_reportedFill = Fills();
    AdNetworkSimulator& network = AdNetworkSimulator::Of(Network());
    if (LastAnswer().failsToShow) {
        network.Deliver(self, [](SimulatedAd& ad) { ad.OnShowFailed(ShowFailure::Internal); });
    } else {
        network.Deliver(self, [](SimulatedAd& ad) { ad.OnImpression(); });
    }
}

float DeviceDensityScale() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().GetScreen().DensityScale() : 1.0f;
}

float DeviceScreenWidth() {
    return static_cast<float>(engine::Engine::HasCurrent() ? engine::Engine::Current().GetScreen().Width()
                                                           : engine::Screen().Width());
}

float DevicePixels(float densityIndependent) {
    return densityIndependent * DeviceDensityScale();
}

}  // namespace services
