/*
 * Keeps one optional due time and one running flag: a write sets the time, Start trades it for the
 * flag, and Finished clears the flag.
 */
#include "platform/web/StorageSyncSchedule.h"

#include <algorithm>

namespace web {

void StorageSyncSchedule::Written(double now) {
    if (!m_due) {
        m_due = now + m_delay;
    }
}

void StorageSyncSchedule::Urgent(double now) {
    if (m_due) {
        m_due = std::min(*m_due, now);
    }
}

bool StorageSyncSchedule::Start(double now) {
    if (m_running || !m_due || now < *m_due) {
        return false;
    }
    m_running = true;
    // Cleared at the start, so that a write during the copy sets a time of its own.
    m_due.reset();
    return true;
}

void StorageSyncSchedule::Finished(bool succeeded, double now) {
    m_running = false;
    if (!succeeded) {
        Written(now);
    }
}

std::optional<double> StorageSyncSchedule::Due() const {
    return m_running ? std::nullopt : m_due;
}

}  // namespace web
