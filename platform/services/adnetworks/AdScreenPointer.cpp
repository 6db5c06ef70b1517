/*
 * Turns pointer events into presses on the ads and tells the input code whether an event was
 * taken. A full-screen ad is looked at first, so banners get no press while one shows. Only a Down
 * event presses anything.
 */
#include "platform/services/adnetworks/AdScreenPointer.h"

#include "platform/engine/Rect.h"
#include "platform/engine/Screen.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/AdScreenLayout.h"

namespace services {

namespace {

// The layout is computed afresh for each press, so it follows the screen's current size.
void PressFullScreen(AdScreen& ads, const engine::Screen& screen, engine::Vector2 position) {
    const FullScreenAdLayout layout =
        LayoutFullScreenAd({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    if (ads.CloseButtonShown() && layout.closeButton.Contains(position)) {
        ads.PressClose();
    } else if (layout.action.Contains(position)) {
        ads.PressAd();
    }
}

bool PressBanner(AdScreen& ads, engine::Vector2 position) {
    for (const BannerOnScreen& banner : ads.Banners()) {
        if (engine::Rect{banner.origin, banner.origin + banner.size}.Contains(position)) {
            // Banners are tried in list order and the first hit takes the press, whatever
            // PressBanner returns.
            ads.PressBanner(banner.id);
            return true;
        }
    }
    return false;
}

}  // namespace

// The overlay keeps a reference to the screen, which must outlive it.
engine::Input::PointerOverlay AdScreenPointerOverlay(const engine::Screen& screen) {
    return [&screen](engine::Input::PointerPhase phase, engine::Vector2 position) {
        AdScreen& ads = AdScreen::Instance();
        if (ads.FullScreen() != nullptr) {
            if (phase == engine::Input::PointerPhase::Down) {
                PressFullScreen(ads, screen, position);
            }
            return true;
        }
        return phase == engine::Input::PointerPhase::Down && PressBanner(ads, position);
    };
}

}  // namespace services
