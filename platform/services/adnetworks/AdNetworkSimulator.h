#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/services/MainThreadCalls.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/AdPrivacySignals.h"
#include "platform/services/adnetworks/SimulatedAd.h"

namespace services {

// One ad network as its stand-in SDK meets it: start-up, and what each load gets (a fill or a failure,
// after a latency, as its unit's settings and fault say) drawn from the network's own seeded stream, so
// one network's traffic never changes another's outcomes. Everything it answers comes on the main thread
// of its engine, on a later frame. One per network and engine, like the SDKs on a phone.
class AdNetworkSimulator {
public:
    static AdNetworkSimulator& Of(AdNetwork network);
    // Every network and the ad screen anew, with these settings; a seed of 0 draws one of its own.
    static void Configure(const AdNetworkSettings& settings, uint32_t seed);

    AdNetworkSimulator(AdNetwork network, const AdNetworkBehaviour& behaviour, uint32_t seed);
    AdNetworkSimulator(const AdNetworkSimulator&) = delete;
    AdNetworkSimulator& operator=(const AdNetworkSimulator&) = delete;

    AdNetwork Network() const { return m_network; }
    const AdNetworkBehaviour& Behaviour() const { return m_behaviour; }

    // Starts the network; `onStarted` (may be empty) comes once start-up has completed, its start time
    // after the first call, unless start-up never completes. Loads asked for before then wait for it.
    void Start(std::function<void()> onStarted);
    bool Started() const { return m_started; }

    // The player's privacy as the game last told it; every load after the call goes by it. A change is
    // logged.
    void SetPrivacy(const AdPrivacySignals& signals);
    const AdPrivacySignals& Privacy() const { return m_privacy; }

    // Asks for `ad`'s load; its answer reaches TakeAnswer later.
    void Load(const std::shared_ptr<SimulatedAd>& ad);
    // `ad` was destroyed: an answer its fault held back for this moment is on its way.
    void Released(const SimulatedAd& ad);

    // `call` on the next frame; an exception from the game's handlers is logged, not passed on.
    void Later(std::function<void()> call);
    // The same once `seconds` of real time have passed.
    void AfterRealSeconds(double seconds, std::function<void()> call);
    // `event` on the next frame, unless `ad` has been destroyed by then.
    void Deliver(std::shared_ptr<SimulatedAd> ad, std::function<void(SimulatedAd&)> event);

    // "network A: interstitial \"ca-app-pub-...\"", for log lines.
    std::string Describe(const SimulatedAd& ad) const;

private:
    struct Parked {
        std::shared_ptr<SimulatedAd> ad;
        LoadAnswer answer;
    };

    void Decide(const std::shared_ptr<SimulatedAd>& ad);
    void Answer(const std::shared_ptr<SimulatedAd>& ad, const LoadAnswer& answer, bool twice);
    void CompleteStart();
    std::function<void()> Guarded(std::function<void()> call) const;

    AdNetwork m_network;
    AdNetworkBehaviour m_behaviour;
    AdPrivacySignals m_privacy;
    bool m_privacyTold = false;
    std::mt19937 m_random;
    MainThreadCalls m_calls;
    bool m_starting = false;
    bool m_started = false;
    std::vector<std::function<void()>> m_onStarted;
    std::vector<std::shared_ptr<SimulatedAd>> m_waitingForStart;
    std::vector<Parked> m_parked;
};

// The mediation timings of the engine's ad network settings, as Configure gave them.
const MediationTimings& AdMediationTimings();

// The country of the device, as loads are decided for it (the device bridge's, which --country sets).
std::string AdDeviceCountry();

}  // namespace services
