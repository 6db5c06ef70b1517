/*
 * Sends taps through ClickPlay, which does nothing until onPlay is set.
 */
#include "ui/MainScreen.h"

namespace KaloGame {

void MainScreen::ClickPlay() {
    if (onPlay) {
        onPlay();
    }
}

void MainScreen::OnPointerClick(const engine::PointerEvent& /*event*/) {
    ClickPlay();
}

}  // namespace KaloGame
