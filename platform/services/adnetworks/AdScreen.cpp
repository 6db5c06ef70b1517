/*
 * Keeps what the simulated screen shows: at most one full-screen ad, and the banners placed on it.
 * Open puts a full-screen ad up and pauses the game, OnFrame ends its video when the time is up,
 * and PressClose takes it down and resumes the game. The ad hears of these through its network's
 * simulator, on the next frame and only if it has not been destroyed by then. Forget removes an ad
 * without sending it an event.
 */
#include "platform/services/adnetworks/AdScreen.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/FrameHook.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/SimulatedAd.h"

namespace services {

AdScreen& AdScreen::Instance() {
    return engine::Engine::Current().GetWorld().Get<AdScreen>(
        [] { return std::unique_ptr<AdScreen>(new AdScreen()); });
}

void AdScreen::Configure(const AdScreenTimings& timings) {
    engine::Engine::Current().GetWorld().Put(std::unique_ptr<AdScreen>(new AdScreen())).m_timings = timings;
}

AdScreen::AdScreen() = default;
AdScreen::~AdScreen() = default;

// Expects pause and resume to alternate, as a second pause in a row would save 0 as the scale to
// return to. Copies of the hook share the saved scale.
AdScreen::PauseHook AdScreen::ApplicationPause() {
    // A phone stops the game's frames behind the ad: game time stands still until the ad goes, and the
    // time scale the game had comes back.
    return [resumeScale = std::make_shared<float>(1.0f)](bool paused) {
        if (!engine::Engine::HasCurrent()) {
            return;
        }
        engine::Engine& engine = engine::Engine::Current();
        engine.GetInput().QueueApplicationPause(paused);
        if (paused) {
            *resumeScale = engine.Time().TimeScale();
            engine.Time().SetTimeScale(0.0f);
        } else {
            engine.Time().SetTimeScale(*resumeScale);
        }
    };
}

void AdScreen::Attach() {
    if (!m_hook) {
        m_hook = std::make_unique<FrameHook>(engine::Engine::Current(), [this] { OnFrame(); });
    }
}

// Real time, since game time may stand still while an ad is up. Attach must have run first,
// because the clock is read through the hook.
double AdScreen::Now() const {
    return m_hook->GetEngine().Time().RealTime();
}

const FullScreenAdOnScreen* AdScreen::FullScreen() const {
    return m_showing ? &m_showing->view : nullptr;
}

bool AdScreen::CloseButtonShown() const {
    const FullScreenAdOnScreen* ad = FullScreen();
    return ad != nullptr && Now() >= ad->closeButtonAt;
}

double AdScreen::VideoSecondsLeft() const {
    const FullScreenAdOnScreen* ad = FullScreen();
    if (ad == nullptr) {
        return 0.0;
    }
    // A 30-second video shown at 10 has 15 seconds left at 25; an ad without a video gives 0.
    return std::max(0.0, ad->shownAt + ad->videoSeconds - Now());
}

bool AdScreen::PressClose() {
    if (!CloseButtonShown()) {
        return false;
    }
    // The video may have run out since the last frame; ending it here counts it as watched and
    // queues its completion before the close.
    EndVideoIfDue();
    const Showing closed = std::move(*m_showing);
    m_showing.reset();
    Pause(false);
    AdNetworkSimulator::Of(closed.view.network)
        .Deliver(closed.ad, [watched = closed.videoEnded](SimulatedAd& ad) { ad.OnClosed(watched); });
    return true;
}

bool AdScreen::PressAd() {
    if (FullScreen() == nullptr) {
        return false;
    }
    DeviceBridge::Instance().OpenUrl(m_showing->view.creative.url);
    AdNetworkSimulator::Of(m_showing->view.network).Deliver(m_showing->ad, [](SimulatedAd& ad) {
        ad.OnClicked();
    });
    return true;
}

std::vector<BannerOnScreen> AdScreen::Banners() const {
    std::vector<BannerOnScreen> banners;
    for (const Placed& placed : m_banners) {
        banners.push_back(placed.view);
    }
    return banners;
}

bool AdScreen::PressBanner(uint64_t id) {
    const auto placed = std::find_if(m_banners.begin(), m_banners.end(),
                                     [id](const Placed& entry) { return entry.view.id == id; });
    if (placed == m_banners.end()) {
        return false;
    }
    DeviceBridge::Instance().OpenUrl(placed->view.creative.url);
    AdNetworkSimulator::Of(placed->view.network).Deliver(placed->banner, [](SimulatedAd& ad) {
        ad.OnClicked();
    });
    return true;
}

// Returns false and changes nothing while another ad is up. A rewarded ad's close button and video
// run on separate timings, so if the button comes first the ad can be closed early, and OnClosed
// then gets false.
bool AdScreen::Open(const std::shared_ptr<SimulatedAd>& ad) {
    if (m_showing) {
        return false;
    }
    Attach();
    const double now = Now();
    const bool video = ad->Format() == AdFormat::Rewarded;
    const double closeAfter = video ? m_timings.videoCloseSeconds : m_timings.interstitialCloseSeconds;
    m_showing = Showing{
        ad,
        {ad->Network(), ad->UnitId(), ad->Format(), ad->LastAnswer().creative, now,
         now + static_cast<double>(closeAfter), video ? static_cast<double>(m_timings.videoSeconds) : 0.0}};
    Pause(true);
    AdNetworkSimulator::Of(ad->Network()).Deliver(ad, [](SimulatedAd& shown) { shown.OnImpression(); });
    return true;
}

// Placing a banner again refreshes its entry instead of adding a second. The y position counts up
// from the bottom edge: on a 1080 by 1920 screen a 320 by 50 banner at the top lands at (380,
// 1870).
void AdScreen::PlaceBanner(const std::shared_ptr<SimulatedBanner>& banner) {
    Attach();
    const engine::Screen& screen = m_hook->GetEngine().GetScreen();
    const engine::Vector2 size = banner->SizeInPixels();
    const float bottom =
        banner->Edge() == BannerEdge::Bottom ? 0.0f : static_cast<float>(screen.Height()) - size.y;
    const BannerOnScreen view{banner->Serial(),
                              banner->Network(),
                              banner->UnitId(),
                              banner->LastAnswer().creative,
                              size,
                              banner->Edge(),
                              {(static_cast<float>(screen.Width()) - size.x) / 2.0f, bottom}};
    const auto placed = std::find_if(m_banners.begin(), m_banners.end(),
                                     [&banner](const Placed& entry) { return entry.banner == banner; });
    if (placed != m_banners.end()) {
        placed->view = view;
    } else {
        m_banners.push_back({banner, view});
    }
}

// The game is resumed here too, or it would stay paused behind an ad that is gone.
void AdScreen::Forget(const SimulatedAd& ad) {
    if (m_showing && m_showing->ad.get() == &ad) {
        m_showing.reset();
        Pause(false);
    }
    std::erase_if(m_banners, [&ad](const Placed& entry) { return entry.banner.get() == &ad; });
}

void AdScreen::OnFrame() {
    EndVideoIfDue();
}

// Runs from both the frame hook and PressClose; videoEnded lets the completion be sent once per
// showing, and a videoSeconds of 0 marks an ad without a video.
void AdScreen::EndVideoIfDue() {
    if (!m_showing || m_showing->videoEnded || m_showing->view.videoSeconds <= 0.0 ||
        Now() < m_showing->view.shownAt + m_showing->view.videoSeconds) {
        return;
    }
    m_showing->videoEnded = true;
    AdNetworkSimulator::Of(m_showing->view.network).Deliver(m_showing->ad, [](SimulatedAd& ad) {
        ad.OnVideoCompleted();
    });
}

void AdScreen::Pause(bool paused) const {
    if (m_pauseHook) {
        m_pauseHook(paused);
    }
}

}  // namespace services
