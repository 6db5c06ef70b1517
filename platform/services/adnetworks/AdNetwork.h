#pragma once

#include <array>
#include <string>
#include <string_view>

namespace services {

// The three ad networks the stand-in SDKs stand for.
enum class AdNetwork { A, F, U };

inline constexpr std::array<AdNetwork, 3> kAdNetworks = {AdNetwork::A, AdNetwork::F, AdNetwork::U};

// "A", "F" or "U": the network's key in the settings file and its name in log lines.
std::string_view AdNetworkName(AdNetwork network);

enum class AdFormat { Banner, Interstitial, Rewarded };

// "banner", "interstitial" or "rewarded", as log lines write it.
std::string_view AdFormatName(AdFormat format);

// What filled a load: the advertiser whose page a click opens.
struct AdCreative {
    std::string advertiser;
    std::string url;
};

}  // namespace services
