#pragma once

#include <string_view>

// The words of the analytics events: the service writes its event log with them and the play-test report
// reads the log back with the same names, so that neither can drift from the other.
namespace services::analytics {

// What an event is, under the field "kind".
namespace kind {
inline constexpr std::string_view kDesign = "design";
inline constexpr std::string_view kProgression = "progression";
inline constexpr std::string_view kResource = "resource";
inline constexpr std::string_view kAd = "ad";
inline constexpr std::string_view kTimer = "timer";
inline constexpr std::string_view kDimension = "dimension";
}  // namespace kind

namespace field {
// On every event.
inline constexpr std::string_view kTime = "time";
inline constexpr std::string_view kSession = "session";
inline constexpr std::string_view kKind = "kind";
// On every event once it is known or set.
inline constexpr std::string_view kPlayer = "player";
inline constexpr std::string_view kCountry = "country";
inline constexpr std::string_view kDimension = "dimension";
// Design.
inline constexpr std::string_view kId = "id";
// Progression.
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kParts = "parts";
// Resource.
inline constexpr std::string_view kFlow = "flow";
inline constexpr std::string_view kCurrency = "currency";
inline constexpr std::string_view kAmount = "amount";
inline constexpr std::string_view kItemType = "itemType";
inline constexpr std::string_view kItemId = "itemId";
// Ad; "duration" only on the events that say how long the ad ran.
inline constexpr std::string_view kAction = "action";
inline constexpr std::string_view kAdType = "adType";
inline constexpr std::string_view kNetwork = "network";
inline constexpr std::string_view kPlacement = "placement";
inline constexpr std::string_view kDuration = "duration";
// Why an ad failed, on the events that say.
inline constexpr std::string_view kMessage = "message";
// Timer.
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kMilliseconds = "milliseconds";
// Dimension.
inline constexpr std::string_view kValue = "value";
}  // namespace field

// The values of a progression's "status".
namespace status {
inline constexpr std::string_view kStart = "Start";
inline constexpr std::string_view kComplete = "Complete";
inline constexpr std::string_view kFail = "Fail";
}  // namespace status

// The values of a resource's "flow".
namespace flow {
inline constexpr std::string_view kSource = "Source";
inline constexpr std::string_view kSink = "Sink";
}  // namespace flow

// The values of an ad's "action".
namespace ad_action {
inline constexpr std::string_view kRequest = "Request";
inline constexpr std::string_view kLoaded = "Loaded";
inline constexpr std::string_view kShow = "Show";
inline constexpr std::string_view kFailedShow = "FailedShow";
inline constexpr std::string_view kClicked = "Clicked";
inline constexpr std::string_view kRewardReceived = "RewardReceived";
}  // namespace ad_action

// The values of an ad's "adType".
namespace ad_type {
inline constexpr std::string_view kBanner = "Banner";
inline constexpr std::string_view kInterstitial = "Interstitial";
inline constexpr std::string_view kRewardedVideo = "RewardedVideo";
}  // namespace ad_type

// The progression parts the report tells the game's moments by.
namespace part {
// "game", "level", then the level number: a level started, won or lost.
inline constexpr std::string_view kGame = "game";
inline constexpr std::string_view kLevel = "level";
// "continuePage3", then "time" or "bomb": how a level was lost.
inline constexpr std::string_view kContinuePage3 = "continuePage3";
inline constexpr std::string_view kTimeout = "time";
inline constexpr std::string_view kBomb = "bomb";
// The level, "skin", the skin id: the skin offer's use button.
inline constexpr std::string_view kSkin = "skin";
// "resultPage", "next level": the success screen's next button.
inline constexpr std::string_view kResultPage = "resultPage";
inline constexpr std::string_view kNextLevel = "next level";
}  // namespace part

}  // namespace services::analytics
