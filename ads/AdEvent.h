#pragma once

#include <cstdint>
#include <string_view>

#include "ads/AdType.h"

namespace KaloGame {

// What an ad network adapter reports to analytics about one of its ads.
enum class AdAction { Request, Loaded, Show, FailedShow, Clicked, RewardReceived };

// "Show", "RewardedVideo": the value names, as the events carry them.
std::string_view ValueName(AdAction action);
std::string_view ValueName(AdType type);

// One ad event to the analytics service: what happened, to which kind of ad, of which network (its
// label) and unit.
void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view unitId);
// The same with how long the ad was on screen, in milliseconds.
void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view unitId,
             int64_t duration);

}  // namespace KaloGame
