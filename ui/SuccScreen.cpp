#include "ui/SuccScreen.h"

#include "analytics/AnalyticsWrapper.h"
#include "core/Game.h"
#include "profile/User.h"

namespace KaloGame {

void SuccScreen::NextLevel() {
    // The flow has already moved the level number on: the one just passed is the one before.
    AnalyticsWrapper::Instance->OnProgressionClickNextLevel(Game::User().LevelNum() - 1);
    OfferInterstitial("Play ads", m_interstitialCallback);
    if (onNextLevel) {
        onNextLevel();
    }
}

}  // namespace KaloGame
