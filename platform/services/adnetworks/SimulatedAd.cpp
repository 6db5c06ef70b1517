#include "platform/services/adnetworks/SimulatedAd.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"

namespace services {

namespace {
// Kept across engines on purpose: an ad's id is never reused, so no screen can take one ad for another.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

double RealNow() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().Time().RealTime() : 0.0;
}
}  // namespace

SimulatedAd::SimulatedAd(AdNetwork network, AdFormat format, std::string unitId)
    : m_network(network), m_format(format), m_unitId(std::move(unitId)), m_serial(NextSerial()) {}

void SimulatedAd::Load() {
    if (m_destroyed || m_state == State::Loading) {
        return;
    }
    // A loaded ad stops being ready as soon as it is loaded again, but its last answer stays until
    // the new one comes.
    m_state = State::Loading;
    OnStateChanged();
    AdNetworkSimulator::Of(m_network).Load(shared_from_this());
}

bool SimulatedAd::IsReady() const {
    if (m_destroyed || m_state != State::Loaded) {
        return false;
    }
    const double expiry = AdNetworkSimulator::Of(m_network).Behaviour().expirySeconds;
    // An expiry of zero or less means no expiry. With 60 seconds, an ad loaded at 100 is ready at
    // 159 and no longer at 160.
    return expiry <= 0.0 || RealNow() - m_loadedAt < expiry;
}

void SimulatedAd::Destroy() {
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    // An ad object held past its engine's end finds its screen and network gone with that engine.
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    AdScreen::Instance().Forget(*this);
    OnStateChanged();
    AdNetworkSimulator::Of(m_network).Released(*this);
}

void SimulatedAd::TakeAnswer(const LoadAnswer& answer, bool repeat) {
    // A repeated answer calls the hook again but leaves the state, the fill count and the load
    // time alone.
    if (!repeat) {
        m_answer = answer;
        m_state = answer.filled ? State::Loaded : State::Idle;
        if (answer.filled) {
            ++m_fills;
            m_loadedAt = RealNow();
        }
        OnStateChanged();
    }
    if (answer.filled) {
        OnLoaded();
    } else {
        OnFailedToLoad(answer.failure);
    }
}

}  // namespace services
