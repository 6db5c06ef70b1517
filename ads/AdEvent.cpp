/*
 * Turns action and type values into their text names and sends them to the analytics service
 * together with the network label and unit id.
 */
#include "ads/AdEvent.h"

#include <array>

#include "platform/services/AnalyticsService.h"

namespace KaloGame {

namespace {
// Indexed by the enumerator's number, so the order must follow AdAction: Clicked is 4 and finds
// the fifth name. An enumerator added without a name here would read past the end.
constexpr std::array<std::string_view, 6> kActionNames = {"Request",    "Loaded",  "Show",
                                                          "FailedShow", "Clicked", "RewardReceived"};
constexpr std::array<std::string_view, 3> kTypeNames = {"Banner", "Interstitial", "RewardedVideo"};
}  // namespace

std::string_view ValueName(AdAction action) {
    return kActionNames[static_cast<size_t>(action)];
}

std::string_view ValueName(AdType type) {
    return kTypeNames[static_cast<size_t>(type)];
}

void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view unitId) {
    engine::AnalyticsService::Instance().AdEvent(ValueName(action), ValueName(type), network, unitId);
}

void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view unitId,
             int64_t duration) {
    engine::AnalyticsService::Instance().AdEvent(ValueName(action), ValueName(type), network, unitId,
                                                 duration);
}

}  // namespace KaloGame
