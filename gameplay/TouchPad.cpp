/*
 * Forwards pointer events to the current GamePlay instance, which is looked up anew for each one,
 * so an event that comes while there is none is dropped.
 */
#include "gameplay/TouchPad.h"

#include "gameplay/GamePlay.h"

namespace KaloGame {

void TouchPad::OnPointerPress(const engine::PointerEvent& event) {
    if (GamePlay* flow = GamePlay::Instance.Get()) {
        flow->OnPointerPressed(event);
    }
}

void TouchPad::OnPointerRelease(const engine::PointerEvent& event) {
    if (GamePlay* flow = GamePlay::Instance.Get()) {
        flow->OnPointerReleased(event);
    }
}

void TouchPad::OnPointerDrag(const engine::PointerEvent& event) {
    if (GamePlay* flow = GamePlay::Instance.Get()) {
        flow->OnPointerDragged(event);
    }
}

}  // namespace KaloGame
