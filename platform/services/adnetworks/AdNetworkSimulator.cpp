/*
 * Plays the part of the ad networks: a load goes from Load through Decide, which settles its
 * outcome at once, to Answer, which hands it to the ad after the latency. Loads asked for before
 * start-up completes wait in a list that CompleteStart empties, and answers held back by a fault
 * wait in another until Released. Work put off to a later frame passes through Guarded, so a
 * handler's exception ends in the log.
 */
#include "platform/services/adnetworks/AdNetworkSimulator.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/QuotedText.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "platform/services/adnetworks/UnitIdForm.h"

namespace services {

namespace {
// A load's answer takes its latency and up to this much longer again.
constexpr double kLatencySpread = 0.5;

// The engine's networks, and the seed they were made with.
struct Simulators {
    std::array<std::unique_ptr<AdNetworkSimulator>, kAdNetworks.size()> networks;
    uint32_t seed = 0;
    MediationTimings mediation;
};

Simulators& EngineSimulators() {
    return engine::Engine::Current().GetWorld().Get<Simulators>();
}

std::string_view FailureText(LoadFailure failure) {
    return failure == LoadFailure::NoFill ? "no fill" : "the unit id is not of the network's form";
}
}  // namespace

AdNetworkSimulator& AdNetworkSimulator::Of(AdNetwork network) {
    Simulators& simulators = EngineSimulators();
    std::unique_ptr<AdNetworkSimulator>& slot = simulators.networks[static_cast<size_t>(network)];
    if (!slot) {
        slot = std::make_unique<AdNetworkSimulator>(network, AdNetworkBehaviour{}, simulators.seed);
    }
    return *slot;
}

// Destroys the simulators made before, with their waiting loads and parked answers, so a reference
// got from Of must not be kept across this call.
void AdNetworkSimulator::Configure(const AdNetworkSettings& settings, uint32_t seed) {
    Simulators& simulators = EngineSimulators();
    // Drawn once here and shared: passing 0 on would make each constructor draw a seed of its own.
    simulators.seed = seed != 0 ? seed : std::random_device{}();
    for (const AdNetwork network : kAdNetworks) {
        simulators.networks[static_cast<size_t>(network)] =
            std::make_unique<AdNetworkSimulator>(network, settings.Of(network), simulators.seed);
    }
    simulators.mediation = settings.mediation;
    AdScreen::Configure(settings.screen);
}

const MediationTimings& AdMediationTimings() {
    return EngineSimulators().mediation;
}

AdNetworkSimulator::AdNetworkSimulator(AdNetwork network, const AdNetworkBehaviour& behaviour, uint32_t seed)
    : m_network(network), m_behaviour(behaviour) {
    if (seed == 0) {
        seed = std::random_device{}();
    }
    // The network's own stream: the run's seed and which network this is.
    std::seed_seq sequence{seed, static_cast<uint32_t>(network) + 1};
    // With seed 7 the networks of value 0 and 1 seed from {7, 1} and {7, 2}, so each repeats its
    // own run.
    m_random.seed(sequence);
}

// The callback is queued before the state is looked at: during start-up it joins those waiting,
// afterwards CompleteStart passes it on at once for the next frame.
void AdNetworkSimulator::Start(std::function<void()> onStarted) {
    if (onStarted) {
        m_onStarted.push_back(std::move(onStarted));
    }
    if (m_started) {
        CompleteStart();
        return;
    }
    if (m_starting) {
        return;
    }
    const std::string name = "network " + std::string(AdNetworkName(m_network));
    if (m_behaviour.startNeverCompletes) {
        // Set with nothing scheduled: later calls stop at the check above, and their callbacks and
        // loads go on waiting.
        m_starting = true;
        engine::Log::Info(name + ": start-up begun; it never completes (fault)");
        return;
    }
    // Without an engine nothing can be scheduled; a later call with one starts the network.
    m_starting = m_calls.AfterRealSeconds(m_behaviour.startSeconds, Guarded([this] {
                                              m_started = true;
                                              CompleteStart();
                                          }));
    if (m_starting) {
        engine::Log::Info(name + ": start-up begun");
    }
}

// Both lists are moved out before they are walked, so anything added meanwhile lands in a fresh
// list. Loads are decided in the order they were asked for, which keeps the random draws in step
// with a seeded run.
void AdNetworkSimulator::CompleteStart() {
    std::vector<std::shared_ptr<SimulatedAd>> waiting = std::move(m_waitingForStart);
    m_waitingForStart.clear();
    for (const std::shared_ptr<SimulatedAd>& ad : waiting) {
        if (!ad->IsDestroyed()) {
            Decide(ad);
        }
    }
    std::vector<std::function<void()>> callbacks = std::move(m_onStarted);
    m_onStarted.clear();
    for (std::function<void()>& callback : callbacks) {
        Later(std::move(callback));
    }
}

void AdNetworkSimulator::SetPrivacy(const AdPrivacySignals& signals) {
    // The flag lets the first call through even when its signals equal the defaults, so it is
    // logged too.
    if (m_privacyTold && signals == m_privacy) {
        return;
    }
    m_privacy = signals;
    m_privacyTold = true;
    engine::Log::Info("network " + std::string(AdNetworkName(m_network)) + ": privacy " + signals.Describe() +
                      (signals.Personalised() ? ": personalised ads" : ": non-personalised ads"));
}

void AdNetworkSimulator::Load(const std::shared_ptr<SimulatedAd>& ad) {
    if (m_started) {
        Decide(ad);
    } else {
        m_waitingForStart.push_back(ad);
    }
}

// The outcome goes by the privacy known now, so a load that waited for start-up uses signals set
// since it was asked for.
void AdNetworkSimulator::Decide(const std::shared_ptr<SimulatedAd>& ad) {
    AdFill fill = m_behaviour.Resolve(ad->UnitId(), AdDeviceCountry());
    if (!m_privacy.Personalised()) {
        // Scales the unit's chance: a fill of 0.8 with a factor of 0.5 leaves 0.4, so a draw of
        // 0.3 fills and one of 0.5 does not.
        fill.fill *= m_behaviour.nonPersonalisedFill;
    }
    // Three draws for every load, whatever its settings, so that changing one unit's fill leaves the
    // outcomes of the loads after it as they were.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double fillDraw = unit(m_random);
    const double latencyDraw = unit(m_random);
    const double advertiserDraw = unit(m_random);

    LoadAnswer answer;
    if (!IsUnitIdOfForm(m_network, ad->UnitId())) {
        answer.failure = LoadFailure::InvalidUnitId;
    } else {
        const bool failingShows = fill.fault == AdFault::LoadedThenFailsToShow;
        answer.failsToShow = failingShows && ad->ReportsShowFailures();
        // This fault fills whatever the draw. Otherwise draws stay below 1, so a fill of 1 always
        // succeeds and 0 never does.
        answer.filled = failingShows || fillDraw < static_cast<double>(fill.fill);
    }
    if (answer.filled && !m_behaviour.advertisers.empty()) {
        const auto count = m_behaviour.advertisers.size();
        // With 3 advertisers a draw of 0.7 gives 2.1 and so index 2; the min keeps a product
        // rounded up to the count inside the list.
        answer.creative = m_behaviour.advertisers[std::min(
            count - 1, static_cast<size_t>(advertiserDraw * static_cast<double>(count)))];
    }
    // A latency of 2 seconds with a draw of 0.6 becomes 2 * (1 + 0.5 * 0.6) = 2.6 seconds.
    const double latency = static_cast<double>(fill.latencySeconds) * (1.0 + kLatencySpread * latencyDraw);

    switch (fill.fault) {
        case AdFault::NeverAnswers:
            engine::Log::Info(Describe(*ad) + ": load never answered (fault)");
            return;
        case AdFault::AnswersAfterDestroy:
            m_parked.push_back({ad, answer});
            return;
        case AdFault::None:
        case AdFault::AnswersTwice:
        case AdFault::LoadedThenFailsToShow:
            break;
    }
    const bool twice = fill.fault == AdFault::AnswersTwice;
    m_calls.AfterRealSeconds(latency, Guarded([this, ad, answer, twice] { Answer(ad, answer, twice); }));
}

void AdNetworkSimulator::Answer(const std::shared_ptr<SimulatedAd>& ad, const LoadAnswer& answer,
                                bool twice) {
    // A real SDK drops the answer for an object released while it was on its way.
    if (ad->IsDestroyed()) {
        return;
    }
    if (!answer.filled) {
        engine::Log::Info(Describe(*ad) + " failed to load: " + std::string(FailureText(answer.failure)));
    }
    ad->TakeAnswer(answer, false);
    if (twice) {
        // Checked again, as the handler of the first answer may have destroyed the ad by the next
        // frame.
        Later([ad, answer] {
            if (!ad->IsDestroyed()) {
                ad->TakeAnswer(answer, true);
            }
        });
    }
}

void AdNetworkSimulator::Released(const SimulatedAd& ad) {
    std::erase_if(m_waitingForStart,
                  [&ad](const std::shared_ptr<SimulatedAd>& waiting) { return waiting.get() == &ad; });
    for (auto parked = m_parked.begin(); parked != m_parked.end();) {
        if (parked->ad.get() != &ad) {
            ++parked;
            continue;
        }
        engine::Log::Info(Describe(ad) + ": answered after it was destroyed (fault)");
        // No IsDestroyed check here, unlike in Answer: an answer reaching a destroyed ad is the
        // fault being played. The entry is moved into the call before its slot is erased, so the
        // ad lives until then.
        Later([held = std::move(*parked)] { held.ad->TakeAnswer(held.answer, false); });
        parked = m_parked.erase(parked);
    }
}

void AdNetworkSimulator::Later(std::function<void()> call) {
    m_calls.AfterFrames(1, Guarded(std::move(call)));
}

void AdNetworkSimulator::AfterRealSeconds(double seconds, std::function<void()> call) {
    m_calls.AfterRealSeconds(seconds, Guarded(std::move(call)));
}

void AdNetworkSimulator::Deliver(std::shared_ptr<SimulatedAd> ad, std::function<void(SimulatedAd&)> event) {
    Later([ad = std::move(ad), event = std::move(event)] {
        if (!ad->IsDestroyed()) {
            event(*ad);
        }
    });
}

// Takes the network by value so that logging needs no simulator. Only exceptions derived from
// std::exception are caught; an empty `call` throws one of these, std::bad_function_call, and is
// logged as well.
std::function<void()> AdNetworkSimulator::Guarded(std::function<void()> call) const {
    return [network = m_network, call = std::move(call)] {
        try {
            call();
        } catch (const std::exception& error) {
            engine::Log::Error("network " + std::string(AdNetworkName(network)) +
                               ": an event handler failed: " + error.what());
        }
    };
}

std::string AdNetworkSimulator::Describe(const SimulatedAd& ad) const {
    return "network " + std::string(AdNetworkName(m_network)) + ": " +
           std::string(AdFormatName(ad.Format())) + " " + QuotedText(ad.UnitId());
}

// Empty when the device bridge has no locale to give.
std::string AdDeviceCountry() {
    const std::optional<Locale> locale = DeviceBridge::Instance().DefaultLocale();
    return locale ? locale->country : std::string();
}

}  // namespace services
