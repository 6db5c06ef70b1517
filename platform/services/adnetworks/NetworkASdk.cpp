/*
 * Starts the simulated network A and reports its status, and formats that status and event senders
 * as text. Initialize passes the caller's callback to the simulator, which runs it on completion.
 */
#include "platform/services/adnetworks/NetworkASdk.h"

#include <cstdio>
#include <utility>

#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/SimulatedBanner.h"

namespace services {

std::string NetworkAInitializationStatus::ToString() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(latencySeconds));
    return std::string("network A: ") + (ready ? "ready" : "not ready") + ", started in " + seconds + " s";
}

std::string NetworkAEventSender::ToString() const {
    return adType + "(" + unitId + ")";
}

void NetworkASdk::Initialize(std::function<void(const NetworkAInitializationStatus&)> onInitComplete) {
    AdNetworkSimulator& network = AdNetworkSimulator::Of(AdNetwork::A);
    // Read before starting, so the latency reported is the configured start time and not a
    // measured one.
    const float seconds = network.Behaviour().startSeconds;
    network.Start([onInitComplete = std::move(onInitComplete), seconds] {
        // Calling an empty std::function throws, so a caller may pass none.
        if (onInitComplete) {
            onInitComplete(NetworkAInitializationStatus{true, seconds});
        }
    });
}

float NetworkASdk::DensityScale() {
    return DeviceDensityScale();
}

}  // namespace services
