#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace KaloGame {

// The pause panel over the play screen: while it is open game time stands still (time scale 0); it
// closes to go on with the level, to restart it or to go back to the title, and carries the sound and
// vibration switches.
class PausePanel final : public engine::Component {
public:
    // Wired by the game flow; each runs after the panel has closed.
    std::function<void()> onRestart;
    std::function<void()> onHome;

    void Open();
    void Resume();
    void Restart();
    void Home();
    bool IsOpen() const;

private:
    void Close();

    // The time scale the game had when the panel opened, given back when it closes.
    float m_resumeScale = 1.0f;
};

}  // namespace KaloGame
