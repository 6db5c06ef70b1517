/*
 * Runs one ad object's loads as a loop driven by timers and the SDK's answers. Load starts the
 * SDK's load and its deadline; the first of Filled, Failed or OnDeadline to end that deadline
 * decides the outcome. A failure goes through RetryLater back to Load, and a fill ends the loop
 * until the next Load.
 */
#include "ads/networks/FullScreenLoad.h"

#include <utility>

#include "ads/AdEvent.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace KaloGame {

FullScreenLoad::FullScreenLoad(Advertiser network, AdType type, std::string unitId, Hooks hooks)
    : m_network(network),
      m_type(type),
      m_unitId(std::move(unitId)),
      m_hooks(std::move(hooks)),
      m_backoff(services::AdMediationTimings()) {}

void FullScreenLoad::Load() {
    if (m_deadline.Running() || m_retry.Running()) {
        return;
    }
    m_timedOut = false;
    m_hooks.load();
    m_deadline.Begin(services::AdMediationTimings().fullScreenLoadTimeoutSeconds, [this] { OnDeadline(); });
}

bool FullScreenLoad::Filled() {
    if (!m_deadline.Met()) {
        return false;
    }
    m_backoff.Reset();
    return true;
}

void FullScreenLoad::Failed() {
    // Met is true once per load, so a repeated failure report, or one after the deadline, cannot
    // start a second retry.
    if (m_deadline.Met()) {
        RetryLater();
    }
}

void FullScreenLoad::OnDeadline() {
    // The deadline has ended already; a fill that came in time without an event of its own is counted here.
    if (m_hooks.filled && m_hooks.filled()) {
        m_backoff.Reset();
        return;
    }
    // Stays true through the retry wait, until Load clears it, so TimedOut covers the whole gap.
    m_timedOut = true;
    LoadTimedOut(m_network, m_type, m_unitId, services::AdMediationTimings().fullScreenLoadTimeoutSeconds,
                 nullptr);
    if (m_hooks.abandon) {
        m_hooks.abandon();
    }
    RetryLater();
}

void FullScreenLoad::RetryLater() {
    const float wait = m_backoff.Next();
    engine::Log::Info(std::string(ValueName(m_network)) + " " + std::string(ValueName(m_type)) +
                      " load of \"" + m_unitId + "\" failed: asked again in " + engine::ShortestText(wait) +
                      " s");
    m_retry.Begin(wait, [this] { Load(); });
}

}  // namespace KaloGame
