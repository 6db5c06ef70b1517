#pragma once

#include <functional>

#include "ads/Advertiser.h"

namespace KaloGame {

// Called once per request, on the main thread, one frame after the request completed. isRewarded is
// meaningful for rewarded videos only; when isReqSucc is false, ad is NetworkA and means nothing.
using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;

}  // namespace KaloGame
