#include "ads/AdEvent.h"

#include <array>

#include "platform/services/AnalyticsService.h"
#include "platform/services/AnalyticsVocabulary.h"

namespace KaloGame {

namespace {
// In the order of the enumerations.
constexpr std::array<std::string_view, 6> kActionNames = {
    analytics::ad_action::kRequest,    analytics::ad_action::kLoaded,  analytics::ad_action::kShow,
    analytics::ad_action::kFailedShow, analytics::ad_action::kClicked, analytics::ad_action::kRewardReceived};
constexpr std::array<std::string_view, 3> kTypeNames = {
    analytics::ad_type::kBanner, analytics::ad_type::kInterstitial, analytics::ad_type::kRewardedVideo};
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
