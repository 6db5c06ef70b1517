#pragma once

namespace KaloGame {

// The kind of ad a request asks for.
enum class AdType { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

}  // namespace KaloGame
