#pragma once

#include <string_view>

#include "ads/AdCallback.h"

namespace KaloGame {

// What a result screen does with interstitials as the player leaves it: when pacing allows one, writes
// `logLine` and requests it with `callback`. The game goes on at once; the ad covers it while it plays.
void OfferInterstitial(std::string_view logLine, const AdCallback& callback);

// Records a played interstitial for pacing once a request succeeded.
AdCallback RecordPlayedInterstitial();

}  // namespace KaloGame
