#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/PointerHandlers.h"

namespace KaloGame {

// The title screen: its play button, or a tap anywhere on it, starts the level.
class MainScreen final : public engine::Component, public engine::PointerClickHandler {
public:
    // Starts the level; wired by the game flow.
    std::function<void()> onPlay;

    void ClickPlay();
    void OnPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace KaloGame
