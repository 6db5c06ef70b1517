#pragma once

#include <deque>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace KaloGame {

class Magnite;
class StageBottom;

// Fever's trigger in play: swallowing a streak of cubes in quick succession switches the magnet's fever
// on. It watches the counter's count of cubes still to swallow, so that counting needs to know nothing
// of it.
class FeverStreak final : public engine::Component {
public:
    static constexpr int kStreakCubes = 10;
    static constexpr double kStreakSeconds = 2.0;

    engine::Handle<StageBottom> Counter;
    engine::Handle<Magnite> Magnet;

protected:
    void Update() override;

private:
    float m_lastCount = 0.0f;
    std::deque<double> m_swallowed;  // game times of the recent swallows
};

}  // namespace KaloGame
