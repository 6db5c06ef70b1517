#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ads/AdBase.h"
#include "ads/AdPlacement.h"

namespace adaptertest {

// One network's adapter as the tests of what every adapter must do drive it: it makes the adapter, then
// answers from the adapter's own tables and its SDK what units it shows and whether their ads are ready.
class NetworkDriver {
public:
    virtual ~NetworkDriver() = default;

    // The adapter the manager wakes with; the driver keeps it for the questions below.
    virtual std::unique_ptr<KaloGame::AdBase> Create() = 0;
    virtual KaloGame::AdBase& Adapter() = 0;

    // The unit the adapter shows for a waterfall entry of `placement` at `idIdx`, one it has.
    virtual std::string Unit(KaloGame::AdPlacement placement, int idIdx) const = 0;
    // Whether that unit's full-screen ad is loaded and can be shown.
    virtual bool Ready(KaloGame::AdPlacement placement, int idIdx) const = 0;
    // Whether loads of `placement`'s ads have been asked for.
    virtual bool LoadsBegun(KaloGame::AdPlacement placement) const = 0;
    virtual size_t BannerUnits() const = 0;
    // What a banner needs before it can be shown; network U loads its banner at HideBanner().
    virtual void PrepareBanner() {}
};

std::unique_ptr<NetworkDriver> NetworkADriver();
std::unique_ptr<NetworkDriver> NetworkFDriver();
std::unique_ptr<NetworkDriver> NetworkUDriver();

}  // namespace adaptertest
