#include "ui/MainScreen.h"

#include "gameplay/GamePlay.h"

namespace KaloGame {

void MainScreen::ClickPlay() {
    GamePlay& flow = *GamePlay::Instance;
    flow.ResetStage(false);
    flow.EnterGameState();
}

void MainScreen::OnPointerClick(const engine::PointerEvent& /*event*/) {
    ClickPlay();
}

}  // namespace KaloGame
