#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class TextLabel;
}

namespace KaloGame {

// The level-failed screen: its retry button restarts the level with the score back at 0.
class FailScreen final : public engine::Component {
public:
    // Shown as laid out; the game does not write it.
    engine::Handle<engine::TextLabel> ProgressText;

    void Restart();
    void SetProgress(float /*p*/) {}
};

}  // namespace KaloGame
