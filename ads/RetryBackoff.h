#pragma once

#include <algorithm>

#include "platform/services/adnetworks/AdNetworkSettings.h"

namespace KaloGame {

// The delays between retries after failures: the first one, then each `factor` times the last, up to the
// cap, so that a network with no fill is not asked every frame. A success starts again from the first.
class RetryBackoff {
public:
    RetryBackoff() : RetryBackoff(services::MediationTimings{}) {}
    explicit RetryBackoff(const services::MediationTimings& timings)
        : m_first(timings.retryFirstSeconds),
          m_factor(timings.retryFactor),
          m_most(timings.retryMostSeconds),
          m_next(m_first) {}

    // The delay before the retry after this failure.
    float Next() {
        const float delay = m_next;
        m_next = std::min(m_next * m_factor, m_most);
        return delay;
    }
    void Reset() { m_next = m_first; }

private:
    float m_first;
    float m_factor;
    float m_most;
    float m_next;
};

}  // namespace KaloGame
