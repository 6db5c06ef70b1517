#pragma once

#include <string_view>

// The words of the mediation trace: the ad layer writes its JSON lines with them and the play-test report
// reads them back with the same names.
namespace services::mediation_trace {

// The trace's file name in the data folder, beside the analytics log.
inline constexpr std::string_view kFileName = "mediation-trace.jsonl";

// What a record tells, under the field "record".
namespace record {
// A slot request begins its waterfall walk.
inline constexpr std::string_view kWalk = "walk";
// One entry of the walk answered.
inline constexpr std::string_view kEntry = "entry";
// The walk ended: an entry served it, or none did.
inline constexpr std::string_view kEnd = "end";
// The SDK confirmed that the ad of a served walk is on screen.
inline constexpr std::string_view kImpression = "impression";
inline constexpr std::string_view kReward = "reward";
}  // namespace record

namespace field {
inline constexpr std::string_view kTime = "time";
inline constexpr std::string_view kSession = "session";
inline constexpr std::string_view kWalk = "walk";
inline constexpr std::string_view kRecord = "record";
// Walk.
inline constexpr std::string_view kAdType = "adType";
inline constexpr std::string_view kPlacement = "placement";
inline constexpr std::string_view kCountry = "country";
inline constexpr std::string_view kOrder = "order";
// Whether the walk's requests may use the player's data.
inline constexpr std::string_view kPersonalised = "personalised";
// Entry, end, impression and reward: the entry's place in the walk, from 1, and its network.
inline constexpr std::string_view kPosition = "position";
inline constexpr std::string_view kNetwork = "network";
inline constexpr std::string_view kUnit = "unit";
inline constexpr std::string_view kOutcome = "outcome";
inline constexpr std::string_view kMessage = "message";
inline constexpr std::string_view kLatencyMs = "latencyMs";
// End: whether an entry served the walk.
inline constexpr std::string_view kServed = "served";
}  // namespace field

// How an entry answered.
namespace outcome {
inline constexpr std::string_view kFilled = "filled";
inline constexpr std::string_view kNoFill = "no fill";
inline constexpr std::string_view kFailed = "failed";
inline constexpr std::string_view kTimedOut = "timed out";
inline constexpr std::string_view kNotReady = "not ready";
}  // namespace outcome

}  // namespace services::mediation_trace
