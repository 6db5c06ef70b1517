#include "ui/FailScreen.h"

#include "gameplay/GamePlay.h"

namespace KaloGame {

void FailScreen::Restart() {
    OfferInterstitial("Can Play Ads", m_interstitialCallback);
    GamePlay& flow = *GamePlay::Instance;
    flow.Restart();
    flow.SetScore(0);
}

}  // namespace KaloGame
