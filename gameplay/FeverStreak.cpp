/*
 * Turns each fall of the counter into timestamps, drops those older than two seconds, and switches
 * the magnet's range on once ten remain, unless it is already active.
 */
#include "gameplay/FeverStreak.h"

#include "gameplay/Magnite.h"
#include "gameplay/StageBottom.h"
#include "platform/engine/Engine.h"

namespace KaloGame {

void FeverStreak::Update() {
    const float count = Counter->count;
    const double now = GetEngine().Time().Time();
    if (count > m_lastCount) {
        // A new level: its cubes start a streak of their own.
        m_swallowed.clear();
    }
    // One frame can take several cubes: a fall from 12 to 9 stores three equal times.
    for (float left = m_lastCount; left > count; left -= 1.0f) {
        m_swallowed.push_back(now);
    }
    m_lastCount = count;
    while (!m_swallowed.empty() && now - m_swallowed.front() > kStreakSeconds) {
        m_swallowed.pop_front();
    }
    if (static_cast<int>(m_swallowed.size()) >= kStreakCubes && !Magnet->RangeActive()) {
        Magnet->SetRangeActive(true);
        m_swallowed.clear();
    }
}

}  // namespace KaloGame
