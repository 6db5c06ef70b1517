#pragma once

#include <functional>

#include "ads/Advertiser.h"

namespace KaloGame {

// Called once per request, on the main thread, one frame after the request completed. isRewarded is
// meaningful for rewarded videos only; when isReqSucc is false, ad is NetworkA and means nothing.
using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;

// Called at once inside the network's report that the player earned a rewarded video's reward, before
// anything waits a frame and before the report is logged: what the player earned is kept there, so that
// a game stopped at any moment after the report still has it. At most once per request.
using RewardEarned = std::function<void()>;

}  // namespace KaloGame
