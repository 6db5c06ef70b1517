#pragma once

#include <string>

#include "platform/services/adnetworks/SimulatedAd.h"

namespace services {

// An interstitial or a rewarded video: shown once per load, on the whole screen until it is closed.
class SimulatedFullScreenAd : public SimulatedAd {
public:
    SimulatedFullScreenAd(AdNetwork network, AdFormat format, std::string unitId);

    // Puts the loaded ad on the screen. False, with OnShowFailed on a later frame, when it is not ready,
    // another full-screen ad is showing, or its unit's fault makes the show fail.
    bool Show();
};

}  // namespace services
