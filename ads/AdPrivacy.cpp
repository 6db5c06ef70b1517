/*
 * Derives the privacy signals from the player's current consent and hands them to a network's SDK.
 * The signals are computed anew on each call, so nothing here has to be refreshed when the answer
 * changes.
 */
#include "ads/AdPrivacy.h"

#include "analytics/AnalyticsWrapper.h"
#include "core/Consent.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace KaloGame {

// NetworkA leaves the switch and shares the last return with values outside the enumeration.
services::AdNetwork SdkNetworkOf(Advertiser network) {
    switch (network) {
        case Advertiser::NetworkF:
            return services::AdNetwork::F;
        case Advertiser::NetworkU:
            return services::AdNetwork::U;
        case Advertiser::NetworkA:
            break;
    }
    return services::AdNetwork::A;
}

services::AdPrivacySignals CurrentPrivacySignals() {
    const ConsentState& consent = Consent::Instance().Current();
    services::AdPrivacySignals signals;
    signals.rulesApply = consent.RulesApply();
    // Where no rules apply this stays false even after Accepted, so it has to be read together
    // with rulesApply.
    signals.personalisedConsent = consent.RulesApply() && consent.choice == ConsentChoice::Accepted;
    // Where the player may object, only an objection opts out; no answer is no objection.
    signals.optedOut = consent.region == ConsentRegion::OptOut && consent.choice == ConsentChoice::Rejected;
    signals.childDirected = AnalyticsWrapper::ChildDirected();
    return signals;
}

void SendPrivacySignals(Advertiser network) {
    services::AdNetworkSimulator::Of(SdkNetworkOf(network)).SetPrivacy(CurrentPrivacySignals());
}

bool WaitsForConsent(Advertiser network) {
    const services::AdNetworkSimulator& sdk = services::AdNetworkSimulator::Of(SdkNetworkOf(network));
    // An SDK that is ready for consent signals never waits, whatever the player answered.
    return !sdk.Behaviour().consentReady && CurrentPrivacySignals().ConsentMissing();
}

}  // namespace KaloGame
