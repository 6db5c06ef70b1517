#pragma once

#include <functional>
#include <string>

namespace services {

// What network A's start-up reports when it completes.
struct NetworkAInitializationStatus {
    bool ready = false;
    float latencySeconds = 0.0f;

    // "network A: ready, started in 0.60 s", for the log.
    std::string ToString() const;
};

// Who raised one of network A's events: the ad object's kind and unit (never the object itself, which
// the game may have freed by the time a late answer comes).
struct NetworkAEventSender {
    std::string adType;
    std::string unitId;

    // "InterstitialAd(ca-app-pub-...)".
    std::string ToString() const;
};

// What a watched rewarded video earns.
struct NetworkAReward {
    double Amount = 0.0;
    std::string Type;
};

// Why a banner did not load, in the network's words.
struct NetworkALoadError {
    std::string Message;
};

using NetworkAEvent = std::function<void(const NetworkAEventSender& sender)>;

// Stand-in for network A's SDK: its start-up and the device facts it reports. Its ad objects are
// NetworkAInterstitialAd, NetworkARewardedAd and NetworkABannerView; all of them answer on the main
// thread, on a later frame.
class NetworkASdk {
public:
    NetworkASdk() = delete;

    // Starts the SDK; `onInitComplete` comes once start-up has completed (which a fault can stop).
    // Ads may be loaded before: their loads wait for it.
    static void Initialize(std::function<void(const NetworkAInitializationStatus&)> onInitComplete);
    // The screen's density scale factor: pixels per density-independent pixel.
    static float DensityScale();
};

}  // namespace services
