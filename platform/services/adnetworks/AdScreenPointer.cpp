/*
 * Routes pointer events to the ads before the game gets them. The overlay's return value tells
 * whether the ads took the event; a full-screen ad is asked about first, so banners get no presses
 * while one shows.
 */
#include "platform/services/adnetworks/AdScreenPointer.h"

#include "platform/engine/Rect.h"
#include "platform/engine/Screen.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/AdScreenLayout.h"

namespace engine {

namespace {

void PressFullScreen(AdScreen& ads, const Screen& screen, Vector2 position) {
    // Worked out anew for each press, so it follows the screen's current size.
    const FullScreenAdLayout layout =
        LayoutFullScreenAd({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    // Until the close button is up, a press on its place does nothing.
    if (ads.CloseButtonShown() && layout.closeButton.Contains(position)) {
        ads.PressClose();
    } else if (layout.action.Contains(position)) {
        ads.PressAd();
    }
}

bool PressBanner(AdScreen& ads, Vector2 position) {
    for (const BannerOnScreen& banner : ads.Banners()) {
        if (Rect{banner.origin, banner.origin + banner.size}.Contains(position)) {
            ads.PressBanner(banner.id);
            return true;
        }
    }
    return false;
}

}  // namespace

// The returned function keeps a reference to the screen, which must outlive it.
Input::PointerOverlay AdScreenPointerOverlay(const Screen& screen) {
    return [&screen](Input::PointerPhase phase, Vector2 position) {
        AdScreen& ads = AdScreen::Instance();
        if (ads.FullScreen() != nullptr) {
            if (phase == Input::PointerPhase::Down) {
                PressFullScreen(ads, screen, position);
            }
            return true;
        }
        return phase == Input::PointerPhase::Down && PressBanner(ads, position);
    };
}

}  // namespace engine
