#pragma once

#include <string>

namespace services {

enum class NetworkUShowResult { Failed, Skipped, Finished };

// Told by network U's SDK what happens to its placements, on the main thread. A listener that goes is
// no longer told anything.
class NetworkUListener {
public:
    virtual ~NetworkUListener();

    // A placement's load filled.
    virtual void OnAdsReady(const std::string& placementId) = 0;
    // A load that did not fill, a show that failed, a bad game id.
    virtual void OnAdsDidError(const std::string& message) = 0;
    // A placement's ad came on the screen.
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    // A placement's ad left the screen: finished (a rewarded video watched to its end, an interstitial
    // closed, a banner shown), skipped (a rewarded video closed early) or failed (it could not show).
    virtual void OnAdsDidFinish(const std::string& placementId, NetworkUShowResult result) = 0;
};

// Stand-in for network U's SDK. It addresses ads by placement name and keeps their loads itself; a
// placement whose name holds "reward" (any case) serves rewarded videos, any other one interstitials.
// Banners are NetworkUBanner's.
class NetworkUAds {
public:
    NetworkUAds() = delete;

    static bool IsSupported();
    // Starts the SDK for the game; a game id that is not seven digits is reported to the listeners as an
    // error and the SDK stays uninitialised. Loads asked for before the start completes wait for it.
    // Once started it loads the game's placements (the network's settings name them) by itself.
    static void Initialize(const std::string& gameId);
    static bool IsInitialized();
    static void AddListener(NetworkUListener& listener);
    static void RemoveListener(NetworkUListener& listener);

    static void Load(const std::string& placementId);
    static bool IsReady(const std::string& placementId);
    // Shows with the default show options; the listeners hear how it went.
    static void Show(const std::string& placementId);
};

}  // namespace services
