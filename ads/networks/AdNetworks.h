#pragma once

#include <vector>

#include "ads/Ads.h"

namespace KaloGame {

// The game's three network adapters, in the order the ad manager creates them: A, F, U.
std::vector<Ads::AdapterFactory> AdNetworkAdapters();

}  // namespace KaloGame
