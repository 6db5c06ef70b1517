#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/services/adnetworks/SimulatedAd.h"

namespace services {

enum class BannerEdge { Top, Bottom };

// A banner view: on the screen, at its edge and centred across, while its last load filled and it is
// not hidden. Each fill counts one impression when it first shows.
class SimulatedBanner : public SimulatedAd {
public:
    // `sizeInPixels` is the view's size on the device's screen.
    SimulatedBanner(AdNetwork network, std::string unitId, engine::Vector2 sizeInPixels, BannerEdge edge,
                    bool visible);

    engine::Vector2 SizeInPixels() const { return m_size; }
    BannerEdge Edge() const { return m_edge; }
    void SetEdge(BannerEdge edge);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool OnScreen() const;

protected:
    void OnStateChanged() override;

private:
    engine::Vector2 m_size;
    BannerEdge m_edge;
    bool m_visible;
    // The fill whose impression (or failure to show) has been reported.
    uint64_t m_reportedFill = 0;
};

// Pixels per density-independent pixel on the device's screen (1 without an engine).
float DeviceDensityScale();
// The width of the device's screen in pixels.
float DeviceScreenWidth();
// Density-independent pixels on the device's screen as pixels.
float DevicePixels(float densityIndependent);

}  // namespace services
