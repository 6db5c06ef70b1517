#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"

namespace KaloGame {

// An adapter's unit ids per ad type, for the running platform: element i is the unit that a waterfall
// token with the number i + 1 names (a bare letter names the first).
struct AdUnits {
    std::vector<std::string> banner;
    std::vector<std::string> interstitial;
    std::map<AdPlacement, std::vector<std::string>> rewarded;
};

}  // namespace KaloGame
