#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/services/adnetworks/AdNetwork.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/SimulatedBanner.h"

namespace services {

class FrameHook;
class SimulatedAd;

// The interstitial or rewarded video on the screen. Times are the engine's real seconds.
struct FullScreenAdOnScreen {
    AdNetwork network;
    std::string unitId;
    AdFormat format;
    AdCreative creative;
    double shownAt;
    double closeButtonAt;
    // The video's length; 0 for an interstitial.
    double videoSeconds;
};

// A banner on the screen, in pixels with the origin at the bottom-left corner, as input has them.
struct BannerOnScreen {
    // Stays the same while the same banner view is shown.
    uint64_t id;
    AdNetwork network;
    std::string unitId;
    AdCreative creative;
    engine::Vector2 size;
    BannerEdge edge;
    engine::Vector2 origin;
};

// What the ad networks put on the phone's screen, for the renderer, input routing and the autopilot to
// read, and the player's presses on it. Never two full-screen ads at once. While one shows, the app is
// paused as a phone pauses an app behind an ad. One per engine, like the phone's screen.
class AdScreen {
public:
    static AdScreen& Instance();
    // A fresh screen whose full-screen ads play by `timings`.
    static void Configure(const AdScreenTimings& timings);

    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    const AdScreenTimings& Timings() const { return m_timings; }

    // Null when no full-screen ad shows.
    const FullScreenAdOnScreen* FullScreen() const;
    bool CloseButtonShown() const;
    // The countdown of the video showing: 0 for an interstitial and once the video has ended.
    double VideoSecondsLeft() const;
    // Closes the full-screen ad; only once its close button is up. A video closed before its end gives
    // no reward.
    bool PressClose();
    // Opens the advertiser's page of the full-screen ad through the device's open-URL bridge.
    bool PressAd();

    std::vector<BannerOnScreen> Banners() const;
    // The same for the banner with this id.
    bool PressBanner(uint64_t id);

    // Told true when a full-screen ad comes on screen and false when it goes. By default it queues the
    // engine's application pause, so components hear OnApplicationPause as on a phone, and stops game time
    // while the ad shows; empty turns it off.
    using PauseHook = std::function<void(bool paused)>;
    void SetPauseHook(PauseHook hook) { m_pauseHook = std::move(hook); }
    static PauseHook ApplicationPause();

    // For the stand-in SDKs: false when a full-screen ad already shows.
    bool Open(const std::shared_ptr<SimulatedAd>& ad);
    // Puts the banner on screen, or brings its entry up to date.
    void PlaceBanner(const std::shared_ptr<SimulatedBanner>& banner);
    // Takes the ad off the screen without a word to it (the object was destroyed, or a banner hidden).
    void Forget(const SimulatedAd& ad);

private:
    struct Showing {
        std::shared_ptr<SimulatedAd> ad;
        FullScreenAdOnScreen view;
        bool videoEnded = false;
    };
    struct Placed {
        std::shared_ptr<SimulatedBanner> banner;
        BannerOnScreen view;
    };

    AdScreen();
    // Starts watching the frames, once the first ad comes on screen.
    void Attach();
    double Now() const;
    void OnFrame();
    void EndVideoIfDue();
    void Pause(bool paused) const;

    AdScreenTimings m_timings;
    std::unique_ptr<FrameHook> m_hook;
    std::optional<Showing> m_showing;
    std::vector<Placed> m_banners;
    PauseHook m_pauseHook = ApplicationPause();
};

}  // namespace services
