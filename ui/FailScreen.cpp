#include "ui/FailScreen.h"

#include "gameplay/GamePlay.h"

namespace KaloGame {

void FailScreen::Restart() {
    GamePlay& flow = *GamePlay::Instance;
    flow.Restart();
    flow.SetScore(0);
}

}  // namespace KaloGame
