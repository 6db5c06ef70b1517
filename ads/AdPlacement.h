#pragma once

#include <array>
#include <string_view>

namespace KaloGame {

// Where in the game an ad is requested: banners and interstitials carry their own kind, every other value
// names a rewarded-video placement.
enum class AdPlacement {
    Banner = 0,
    Interstitial = 1,
    SkipReward = 2,
    SkinReward = 3,
    CoinReward = 4,
    GiftReward = 5,
    ReviveReward = 6,
    TimeReward = 7,
    Challengelife = 8,
};

inline constexpr std::array<AdPlacement, 9> kAllAdPlacements = {
    AdPlacement::Banner,       AdPlacement::Interstitial, AdPlacement::SkipReward,
    AdPlacement::SkinReward,   AdPlacement::CoinReward,   AdPlacement::GiftReward,
    AdPlacement::ReviveReward, AdPlacement::TimeReward,   AdPlacement::Challengelife,
};

// "SkinReward", as logs and analytics event ids write it.
std::string_view ValueName(AdPlacement placement);

}  // namespace KaloGame
