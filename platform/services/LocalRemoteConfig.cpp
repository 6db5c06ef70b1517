/*
 * Answers remote-config requests from a local JSON file, with configurable delays, faults and a
 * fetch limit. FetchAsync marks the last fetch as pending, then either answers from an earlier
 * success or schedules AnswerFetch, which reads the file into m_fetched. ActivateFetched moves
 * those values into m_active, and GetValueString looks there before the registered defaults. So a
 * fetched value is invisible until it is activated, and a failed fetch changes no value. Delays
 * and ages are measured on the engine's real time; local time only fills the timestamps in
 * ConfigInfo.
 */
#include "platform/services/LocalRemoteConfig.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/QuotedText.h"
#include "platform/services/SettingsFields.h"

namespace services {

namespace {
constexpr std::string_view kSettingsPath = "config/remote-config-service";
constexpr std::string_view kSettingsFile = "config/remote-config-service.json";

// ReadNamedSetting compares these names exactly, case included. A status without an entry here
// cannot be chosen from the settings file.
constexpr std::array<std::pair<std::string_view, DependencyStatus>, 8> kStatusNames = {{
    {"Available", DependencyStatus::Available},
    {"UnavailableDisabled", DependencyStatus::UnavailableDisabled},
    {"UnavailableInvalid", DependencyStatus::UnavailableInvalid},
    {"UnavailableMissing", DependencyStatus::UnavailableMissing},
    {"UnavailablePermission", DependencyStatus::UnavailablePermission},
    {"UnavailableUpdating", DependencyStatus::UnavailableUpdating},
    {"UnavailableUpdaterequired", DependencyStatus::UnavailableUpdaterequired},
    {"UnavailableOther", DependencyStatus::UnavailableOther},
}};

constexpr std::array<std::pair<std::string_view, FetchFault>, 5> kFaultNames = {{
    {"None", FetchFault::None},
    {"Error", FetchFault::Error},
    {"Invalid", FetchFault::Invalid},
    {"Canceled", FetchFault::Canceled},
    {"StillPending", FetchFault::StillPending},
}};

std::chrono::system_clock::time_point LocalNow() {
    return engine::Engine::Current().Time().LocalNow();
}

double RealNow() {
    return engine::Engine::Current().Time().RealTime();
}

std::chrono::system_clock::duration Seconds(double seconds) {
    // The cast is needed because a floating-point duration does not convert implicitly to the
    // clock's integral one; it drops any fraction of a tick.
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}
}  // namespace

// Reads each field on its own over the defaults: a missing asset or a root that is not an object
// gives plain defaults, while one bad field leaves the others in force.
LocalRemoteConfigSettings LoadRemoteConfigSettings(engine::Resources& resources) {
    LocalRemoteConfigSettings settings;
    const std::shared_ptr<const engine::JsonAsset> asset = resources.Load<engine::JsonAsset>(kSettingsPath);
    if (!asset) {
        return settings;
    }
    const nlohmann::json& json = asset->json;
    if (!json.is_object()) {
        engine::Log::Error(engine::FormatFault(kSettingsFile, {"", "expected an object"}));
        return settings;
    }
    static constexpr std::array<std::string_view, 6> kKnown = {"checkFrames",      "fetchSeconds",
                                                               "fetchLimit",       "fetchLimitWindowSeconds",
                                                               "dependencyStatus", "fetchFault"};
    // An unknown key is only logged; the known fields beside it are still read.
    if (const std::optional<std::string> unknown = engine::FindUnknownKey(json, kKnown)) {
        engine::Log::Error(engine::FormatFault(kSettingsFile, {"", "unknown key " + QuotedText(*unknown)}));
    }
    ReadSetting(json, kSettingsFile, "checkFrames", settings.checkFrames);
    ReadSetting(json, kSettingsFile, "fetchSeconds", settings.fetchSeconds);
    ReadSetting(json, kSettingsFile, "fetchLimit", settings.fetchLimit);
    ReadSetting(json, kSettingsFile, "fetchLimitWindowSeconds", settings.fetchLimitWindowSeconds);
    ReadNamedSetting(json, kSettingsFile, "dependencyStatus", kStatusNames, settings.dependencyStatus);
    ReadNamedSetting(json, kSettingsFile, "fetchFault", kFaultNames, settings.fetchFault);
    return settings;
}

// The seed is used once, here. Changing it later through Settings() does not restart the
// generator.
LocalRemoteConfig::LocalRemoteConfig(const LocalRemoteConfigSettings& settings)
    : m_settings(settings), m_random(settings.seed != 0 ? settings.seed : std::random_device{}()) {}

void LocalRemoteConfig::CheckDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
    // The status is taken at the time of the call, so a later change through Settings() does not
    // alter an answer already on its way. The fetch fault, by contrast, is read when the answer
    // falls due.
    const DependencyStatus status = m_settings.dependencyStatus;
    m_calls.AfterFrames(DrawFrames(m_settings.checkFrames),
                        [status, onChecked = std::move(onChecked)] { onChecked(status); });
}

// Replaces the whole set: a key registered earlier but absent from `defaults` loses its default.
void LocalRemoteConfig::SetDefaults(const RemoteDefaults& defaults) {
    m_defaults = defaults;
}

std::string LocalRemoteConfig::GetValueString(std::string_view key) const {
    // An activated value wins even when it is an empty string; the default serves only keys that
    // are absent from m_active.
    if (const auto active = m_active.find(key); active != m_active.end()) {
        return active->second;
    }
    const auto fallback = m_defaults.find(key);
    return fallback != m_defaults.end() ? fallback->second : std::string();
}

void LocalRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                   std::function<void(const FetchTask&)> onDone) {
    m_info.lastFetchStatus = LastFetchStatus::Pending;
    // HasCurrent comes before RealNow, which needs a current engine. With an expiration of 0 the
    // age is never below it, so the server is asked; with 3600 and a success 100 seconds ago, the
    // cached answer is given. Failures leave m_lastSuccessRealTime alone, so an older success can
    // still count as fresh.
    const bool fresh = m_lastSuccessRealTime && engine::Engine::HasCurrent() &&
                       RealNow() - *m_lastSuccessRealTime < static_cast<double>(cacheExpiration.count());
    if (fresh) {
        // Answered from the last fetch, which stays as fetched (or as activated).
        m_calls.AfterFrames(1, [this, onDone = std::move(onDone)] {
            m_info.lastFetchStatus = LastFetchStatus::Success;
            onDone(FetchTask{.IsCompleted = true});
        });
        return;
    }
    // The fault, the limit and the file are all examined when the delay has passed, not when the
    // fetch is requested.
    m_calls.AfterRealSeconds(DrawSeconds(static_cast<double>(m_settings.fetchSeconds)),
                             [this, onDone = std::move(onDone)] { onDone(AnswerFetch()); });
}

FetchTask LocalRemoteConfig::AnswerFetch() {
    // Configured faults are answered before the limit is checked, so they use up none of it.
    // Canceled and StillPending leave m_info as FetchAsync set it, which is why the status still
    // reads as pending.
    switch (m_settings.fetchFault) {
        case FetchFault::Canceled:
            return {.IsCanceled = true, .IsCompleted = true};
        case FetchFault::StillPending:
            return {.IsCompleted = true};
        case FetchFault::Error:
            return Fail(FetchFailureReason::Error);
        case FetchFault::Invalid:
            return Fail(FetchFailureReason::Invalid);
        case FetchFault::None:
            break;
    }
    const double now = RealNow();
    if (Throttled(now)) {
        return Fail(FetchFailureReason::Throttled);
    }
    // Recorded before the file is read, so a fetch that fails on a bad file still counts towards
    // the limit.
    m_serverFetches.push_back(now);

    TuningFile read;
    if (!m_settings.valuesFile.empty()) {
        read = ReadTuningFile(m_settings.valuesFile, TuningValueForm::StringsOrJsonText);
    }
    if (read.missing && m_settings.valuesFileRequired) {
        read.errors.push_back(m_settings.valuesFile.string() + ": not found");
    }
    if (!read.errors.empty()) {
        for (const std::string& error : read.errors) {
            engine::Log::Error("remote config: " + error);
        }
        engine::Log::Error("remote config: the fetch failed; the built-in ad orders stay in use");
        return Fail(FetchFailureReason::Error);
    }
    // Replaces an earlier fetch that was never activated; m_active keeps serving the old values
    // until ActivateFetched.
    m_fetched = std::move(read.values);
    m_info.lastFetchStatus = LastFetchStatus::Success;
    m_info.fetchTime = LocalNow();
    m_lastSuccessRealTime = now;
    return {.IsCompleted = true};
}

// Keeps a sliding window of server fetches. With a limit of 5, a window of 3600 and fetches at 0,
// 10, 20, 30 and 40, a request at 100 is refused and the end time is set 3500 seconds ahead. At
// 3600 the first entry drops out, four remain and the request passes. Refused requests are not
// recorded, so they do not prolong the wait.
bool LocalRemoteConfig::Throttled(double now) {
    const double window = static_cast<double>(m_settings.fetchLimitWindowSeconds);
    while (!m_serverFetches.empty() && now - m_serverFetches.front() >= window) {
        m_serverFetches.pop_front();
    }
    if (static_cast<int>(m_serverFetches.size()) < m_settings.fetchLimit) {
        return false;
    }
    // The deque can be empty here when the limit is zero or negative; front() would then be
    // invalid, so the window is counted from now.
    const double windowEnd = m_serverFetches.empty() ? now + window : m_serverFetches.front() + window;
    m_info.throttledEndTime = LocalNow() + Seconds(windowEnd - now);
    return true;
}

// Touches only the status and the reason. The reason is not cleared by a later success, so it has
// meaning only while the status is Failure.
FetchTask LocalRemoteConfig::Fail(FetchFailureReason reason) {
    m_info.lastFetchStatus = LastFetchStatus::Failure;
    m_info.lastFetchFailureReason = reason;
    return {.IsFaulted = true, .IsCompleted = true};
}

bool LocalRemoteConfig::ActivateFetched() {
    if (!m_fetched) {
        return false;
    }
    // The map is replaced, not merged: a key missing from the new values falls back to its
    // default.
    m_active = std::move(*m_fetched);
    // Moving out of the optional leaves it engaged, so without the reset a second call would
    // activate the moved-from map and return true.
    m_fetched.reset();
    return true;
}

ConfigInfo LocalRemoteConfig::Info() const {
    return m_info;
}

int LocalRemoteConfig::DrawFrames(int frames) {
    const int least = std::max(frames, 1);
    // Both bounds are inclusive: 2 gives 2 or 3, and 0 is raised to 1, which gives exactly 1.
    return std::uniform_int_distribution<int>(least, 2 * least - 1)(m_random);
}

double LocalRemoteConfig::DrawSeconds(double seconds) {
    const double least = std::max(seconds, 0.0);
    return least * std::uniform_real_distribution<double>(1.0, 2.0)(m_random);
}

}  // namespace services
