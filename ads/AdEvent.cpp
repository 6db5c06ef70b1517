/*
 * Sends ad events to the analytics service, turning the action and type enumerators into their
 * vocabulary names through two lookup arrays.
 */
#include "ads/AdEvent.h"

#include <array>

#include "platform/services/AnalyticsService.h"
#include "platform/services/AnalyticsVocabulary.h"

namespace KaloGame {

namespace {
// In the order of the enumerations.
constexpr std::array<std::string_view, 6> kActionNames = {
    services::analytics::ad_action::kRequest, services::analytics::ad_action::kLoaded,
    services::analytics::ad_action::kShow,    services::analytics::ad_action::kFailedShow,
    services::analytics::ad_action::kClicked, services::analytics::ad_action::kRewardReceived};
// Indexed by the values of AdType, so a new enumerator needs its name at the same position and a
// larger array size.
constexpr std::array<std::string_view, 3> kTypeNames = {services::analytics::ad_type::kBanner,
                                                        services::analytics::ad_type::kInterstitial,
                                                        services::analytics::ad_type::kRewardedVideo};
}  // namespace

// The cast value is the index and there is no range check: AdAction::Clicked has value 4 and gives
// kClicked, the fifth name.
std::string_view ValueName(AdAction action) {
    return kActionNames[static_cast<size_t>(action)];
}

std::string_view ValueName(AdType type) {
    return kTypeNames[static_cast<size_t>(type)];
}

void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view unitId) {
    services::AnalyticsService::Instance().AdEvent(ValueName(action), ValueName(type), network, unitId);
}

// Without a known duration the shorter overload is the one to call, so that no zero is reported as
// a time.
void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view unitId,
             int64_t duration) {
    services::AnalyticsService::Instance().AdEvent(ValueName(action), ValueName(type), network, unitId,
                                                   duration);
}

}  // namespace KaloGame
