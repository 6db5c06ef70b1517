/*
 * Reads real time from the steady clock, changes a virtual clock's step, and derives wall time
 * from frame time.
 */
#include "platform/engine/Clock.h"

#include "platform/engine/FrameClock.h"

namespace engine {

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

double SystemClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void VirtualClock::SetFrameSeconds(double seconds) {
    // Banks the time so far before the ticks and step it depends on change, so Seconds() does not
    // jump: 10 ticks of 0.1 become an offset of 1.0.
    m_offset = Seconds();
    m_ticks = 0;
    m_frameSeconds = seconds;
}

std::chrono::system_clock::time_point FrameClock::LocalNow() const {
    return m_startWallTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::duration<double>(m_realTime));
}

}  // namespace engine
