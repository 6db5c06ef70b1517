/*
 * Tries to put a full-screen ad on the screen and picks the reason when it cannot. Show checks
 * readiness, then the unit's fault, then asks AdScreen for the screen. Success returns at once;
 * the three failures share one tail that logs and delivers OnShowFailed.
 */
#include "platform/services/adnetworks/SimulatedFullScreenAd.h"

#include <optional>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/AdScreen.h"

namespace services {

namespace {
std::string_view FailureText(ShowFailure failure) {
    switch (failure) {
        case ShowFailure::NotReady:
            return "it is not loaded";
        case ShowFailure::AnotherAdShowing:
            return "another full-screen ad is showing";
        case ShowFailure::Internal:
            return "the ad failed to show (fault)";
    }
    return "it is not loaded";
}
}  // namespace

SimulatedFullScreenAd::SimulatedFullScreenAd(AdNetwork network, AdFormat format, std::string unitId)
    : SimulatedAd(network, format, std::move(unitId)) {}

bool SimulatedFullScreenAd::Show() {
    std::optional<ShowFailure> failure;
    if (!IsReady()) {
        failure = ShowFailure::NotReady;
    } else if (LastAnswer().failsToShow) {
        // A faulty show uses up the load too, whereas a refusal by AdScreen below leaves the ad
        // unmarked.
        MarkShown();
        failure = ShowFailure::Internal;
    } else if (AdScreen::Instance().Open(shared_from_this())) {
        MarkShown();
        return true;
    } else {
        failure = ShowFailure::AnotherAdShowing;
    }
    AdNetworkSimulator& network = AdNetworkSimulator::Of(Network());
    engine::Log::Info(network.Describe(*this) + " not shown: " + std::string(FailureText(*failure)));
    // The reason is captured by value because the callback may run after Show has returned and
    // `failure` is gone.
    network.Deliver(shared_from_this(), [reason = *failure](SimulatedAd& ad) { ad.OnShowFailed(reason); });
    return false;
}

}  // namespace services
