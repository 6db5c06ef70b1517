#pragma once

#include <string>

#include "platform/services/adnetworks/AdNetworkSettings.h"

namespace rendertest {

inline const std::string kUnitA = "ca-app-pub-1234567890123456/1234567890";
inline constexpr float kInterstitialCloseSeconds = 2.0f;
inline constexpr float kVideoSeconds = 6.0f;
inline constexpr float kVideoCloseSeconds = 2.0f;

// Network A starts and fills every load within a few frames, with `advertiser`'s creative; the other
// networks are left unstarted. Short ads keep the drawn frames few.
inline services::AdNetworkSettings QuickNetworkA(const std::string& advertiser) {
    constexpr float kLatencySeconds = 0.1f;
    services::AdNetworkSettings settings;
    services::AdNetworkBehaviour& a = settings.Of(services::AdNetwork::A);
    a.defaults = {1.0f, kLatencySeconds, services::AdFault::None};
    a.startSeconds = kLatencySeconds;
    a.advertisers = {{advertiser, "https://puzzle-garden.example.com/install"}};
    settings.screen = {kInterstitialCloseSeconds, kVideoSeconds, kVideoCloseSeconds};
    return settings;
}

}  // namespace rendertest
