/*
 * Looks up a placement's text by using its number as an array index, so the names must keep the
 * enum's order.
 */
#include "ads/AdPlacement.h"

namespace KaloGame {

std::string_view ValueName(AdPlacement placement) {
    constexpr std::array<std::string_view, kAllAdPlacements.size()> kNames = {
        "Banner",     "Interstitial", "SkipReward", "SkinReward",    "CoinReward",
        "GiftReward", "ReviveReward", "TimeReward", "Challengelife",
    };
    return kNames[static_cast<size_t>(placement)];
}

}  // namespace KaloGame
