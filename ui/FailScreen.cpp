/*
 * Requests the ad first, then calls onRestart if one is set.
 */
#include "ui/FailScreen.h"

namespace KaloGame {

void FailScreen::Restart() {
    OfferInterstitial("Can Play Ads", m_interstitialCallback);
    if (onRestart) {
        onRestart();
    }
}

}  // namespace KaloGame
