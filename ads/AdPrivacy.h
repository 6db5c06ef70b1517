#pragma once

#include "ads/Advertiser.h"
#include "platform/services/adnetworks/AdNetwork.h"
#include "platform/services/adnetworks/AdPrivacySignals.h"

namespace KaloGame {

// The stand-in SDK of `network`.
services::AdNetwork SdkNetworkOf(Advertiser network);

// The privacy signals every network gets now: the player's consent where the rules apply, the opt-out
// where the player may object, and the "child_directed" tuning.
services::AdPrivacySignals CurrentPrivacySignals();

// Tells `network`'s SDK the current signals; the one way the adapters' networks hear of them.
void SendPrivacySignals(Advertiser network);

// Whether `network` cannot take the player's consent signals while the consent it needs is missing, so
// that no request may reach it.
bool WaitsForConsent(Advertiser network);

}  // namespace KaloGame
