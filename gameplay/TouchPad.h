#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/PointerHandlers.h"

namespace KaloGame {

// The full-screen input surface: passes presses, releases and drags on to the game flow controller.
class TouchPad final : public engine::Component,
                       public engine::PointerPressHandler,
                       public engine::PointerReleaseHandler,
                       public engine::PointerDragHandler {
public:
    void OnPointerPress(const engine::PointerEvent& event) override;
    void OnPointerRelease(const engine::PointerEvent& event) override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
};

}  // namespace KaloGame
