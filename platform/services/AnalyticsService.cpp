/*
 * Records a session's gameplay events and serves its tuning values. Initialize starts the session
 * and reads the tuning files at once, but their values stay out of reach until a delayed call
 * publishes them and notifies the listeners. Each event method builds its own JSON fields and
 * passes them to Record, which refuses them without a session, sets them aside while events are
 * held, or lets Write add the shared fields, append the line to the log and keep the event in
 * memory. Named timers measure real time and end as events too.
 */
#include "platform/services/AnalyticsService.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <random>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AnalyticsVocabulary.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/QuotedText.h"
#include "platform/services/UtcTimestamp.h"

namespace services {

namespace {
namespace field = analytics::field;

constexpr double kMillisecondsPerSecond = 1000.0;

// 128 random bits as 32 hex digits; a fixed seed gives a fixed id.
std::string MakeSessionId(uint32_t seed) {
    // A seed of zero stands for none, and the generator is then seeded from random_device, so each
    // such session draws a fresh id.
    std::mt19937_64 generator(seed != 0 ? seed : std::random_device{}());
    std::string id;
    for (int half = 0; half < 2; ++half) {
        // Sixteen hex digits and the terminating null. The format pads with leading zeros, so both
        // halves have full width and the id keeps its length of 32.
        std::array<char, 17> digits{};
        std::snprintf(digits.data(), digits.size(), "%016llx", static_cast<unsigned long long>(generator()));
        id += digits.data();
    }
    return id;
}

std::string_view StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return analytics::status::kStart;
        case ProgressionStatus::Complete:
            return analytics::status::kComplete;
        case ProgressionStatus::Fail:
            return analytics::status::kFail;
    }
    // Reached only by a value outside the enumerators, which is reported as a start.
    return analytics::status::kStart;
}

std::string_view FlowName(ResourceFlow flow) {
    return flow == ResourceFlow::Source ? analytics::flow::kSource : analytics::flow::kSink;
}

// The keys as the log shows them: quoted, in order, "no keys" for none.
std::string KeyList(const TuningValues& values) {
    std::string list;
    for (const auto& entry : values) {
        list += (list.empty() ? "" : ", ") + QuotedText(entry.first);
    }
    return list.empty() ? "no keys" : list;
}

// Later files win key by key; a file's faults are logged and its faulty parts left out. Each file read
// is logged with the keys it set, so that a run shows where its tuning came from.
TuningValues MergeTuning(const AnalyticsSettings& settings) {
    TuningValues merged;
    // Returns false only when the file is missing. A file with faults still counts as applied,
    // with whatever values could be read from it.
    const auto apply = [&merged](std::string_view source, const std::filesystem::path& file) {
        TuningFile read = ReadTuningFile(file);
        for (const std::string& error : read.errors) {
            engine::Log::Error("analytics: " + error);
        }
        if (read.missing) {
            return false;
        }
        engine::Log::Info("analytics: tuning from the " + std::string(source) + " " + file.string() + ": " +
                          KeyList(read.values));
        // The values are moved out here, so the key list has to be logged before this loop.
        for (auto& [key, value] : read.values) {
            merged[key] = std::move(value);
        }
        return true;
    };
    // An empty path means no defaults were configured and is passed over silently; a configured
    // file that is missing is an error, unlike a missing override.
    if (!settings.defaultTuning.empty() && !apply("built-in defaults", settings.defaultTuning)) {
        engine::Log::Error("analytics: default tuning file " + settings.defaultTuning.string() +
                           " not found");
    }
    std::vector<std::filesystem::path> missing;
    for (const TuningSource& source : settings.tuningOverrides) {
        if (!source.file.empty() && !apply(source.name, source.file)) {
            missing.push_back(source.file);
        }
    }
    // Only a run on the defaults alone says where an override could have been: next to an applied
    // --tuning file the line would read as if nothing overrode them.
    if (missing.size() == settings.tuningOverrides.size()) {
        // With two override files and one of them applied, one of two is missing and nothing is
        // logged; with both missing, each path gets a line.
        for (const std::filesystem::path& file : missing) {
            engine::Log::Info("analytics: no tuning override at " + file.string());
        }
    }
    return merged;
}
}  // namespace

// The service is held by the current engine's world rather than by a static, so a current engine
// must exist before this is called. The lambda is the factory handed to the world.
AnalyticsService& AnalyticsService::Instance() {
    return engine::Engine::Current().GetWorld().Get<AnalyticsService>(
        [] { return std::unique_ptr<AnalyticsService>(new AnalyticsService()); });
}

AnalyticsService::AnalyticsService() = default;
AnalyticsService::~AnalyticsService() = default;

// May be called again to start another session: the player, timers and tuning start afresh, while
// registered listeners stay and are called once the new tuning is ready.
void AnalyticsService::Initialize(engine::Engine& engine, const AnalyticsSettings& settings) {
    m_engine = &engine;
    m_session = MakeSessionId(settings.seed);
    m_player.clear();
    m_timers.clear();
    m_config.clear();
    m_configReady = false;
    m_pendingConfig = MergeTuning(settings);
    // An earlier session's answer is not this one's.
    m_calls.Clear();
    // The tuning has already been merged; the delay only postpones when callers can see it, as an
    // answer from a server would.
    m_calls.AfterRealSeconds(settings.remoteConfigDelaySeconds, [this] { BecomeReady(); });
    OpenEventLog(settings.eventLog);
}

bool AnalyticsService::IsInitialized() const {
    return m_engine != nullptr;
}

// The common guard for work that needs a session: it gives null and logs a warning naming what was
// ignored, so callers only have to test the pointer.
engine::Engine* AnalyticsService::SessionEngine(std::string_view what) const {
    if (m_engine == nullptr) {
        engine::Log::Warning("analytics: " + std::string(what) + " ignored: the service is not initialized");
    }
    return m_engine;
}

void AnalyticsService::OpenEventLog(const std::filesystem::path& path) {
    // Closed first, so that a new session without a log path does not go on writing to the
    // previous session's file.
    m_log.close();
    m_logPath = path;
    if (path.empty()) {
        return;
    }
    OpenJsonLines(m_log, path);
    if (!m_log) {
        engine::Log::Error("analytics: cannot open the event log " + path.string() +
                           "; events are kept in memory only");
    }
}

// True means the event was accepted, which includes being held; false means there is no session
// and the event is gone.
bool AnalyticsService::Record(std::string_view kind, nlohmann::json fields) {
    const engine::Engine* engine = SessionEngine(std::string(kind) + " event");
    if (engine == nullptr) {
        return false;
    }
    if (m_holding) {
        // Only the kind and its own fields are held. The time, player, dimension and other shared
        // fields are added by Write, so they take their values at the release.
        m_held.emplace_back(kind, std::move(fields));
        return true;
    }
    Write(kind, std::move(fields));
    return true;
}

void AnalyticsService::HoldEvents() {
    m_holding = true;
}

void AnalyticsService::ReleaseHeldEvents(bool write) {
    m_holding = false;
    engine::Log::Info("analytics: " + std::to_string(m_held.size()) + " held events " +
                      (write ? "written" : "dropped"));
    // Taking the list out leaves the member empty whether the events are written or dropped, so
    // the next hold starts with nothing.
    std::vector<std::pair<std::string, nlohmann::json>> held = std::exchange(m_held, {});
    if (write && m_engine != nullptr) {
        for (auto& [kind, fields] : held) {
            Write(kind, std::move(fields));
        }
    }
}

// Needs a session, since the engine is used unchecked; both callers test for it first. The shared
// fields are set after the caller's own and would replace one of the same name.
void AnalyticsService::Write(std::string_view kind, nlohmann::json fields) {
    nlohmann::json event = std::move(fields);
    event[field::kTime] = UtcTimestamp(m_engine->Time().LocalNow());
    event[field::kSession] = m_session;
    event[field::kKind] = kind;
    if (!m_player.empty()) {
        event[field::kPlayer] = m_player;
    }
    // As an analytics backend does, every event carries the device's country.
    if (const std::optional<Locale> locale = DeviceBridge::Instance().DefaultLocale();
        locale && !locale->country.empty()) {
        event[field::kCountry] = locale->country;
    }
    if (m_dimension) {
        event[field::kDimension] = *m_dimension;
    }
    AppendJsonLine(m_log, event, "analytics", m_logPath);
    // The event is moved into memory last, because the log line is made from it.
    m_events.Add(std::move(event));
}

void AnalyticsService::DesignEvent(std::string_view eventId) {
    Record(analytics::kind::kDesign, {{field::kId, eventId}});
}

void AnalyticsService::ProgressionEvent(ProgressionStatus status, std::string_view part1,
                                        std::string_view part2, std::optional<std::string_view> part3) {
    // Plain strings in the braces make a JSON array, so the parts hold two entries, or three when
    // the optional one is given, even if it is empty.
    nlohmann::json parts = {part1, part2};
    if (part3) {
        parts.push_back(*part3);
    }
    Record(analytics::kind::kProgression,
           {{field::kStatus, StatusName(status)}, {field::kParts, std::move(parts)}});
}

void AnalyticsService::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                     std::string_view itemType, std::string_view itemId) {
    Record(analytics::kind::kResource, {{field::kFlow, FlowName(flow)},
                                        {field::kCurrency, currency},
                                        {field::kAmount, amount},
                                        {field::kItemType, itemType},
                                        {field::kItemId, itemId}});
}

void AnalyticsService::AdEvent(std::string_view action, std::string_view adType, std::string_view network,
                               std::string_view placement) {
    Record(analytics::kind::kAd, {{field::kAction, action},
                                  {field::kAdType, adType},
                                  {field::kNetwork, network},
                                  {field::kPlacement, placement}});
}

// Differs from the overload above only in the duration field, which is absent there rather than
// zero.
void AnalyticsService::AdEvent(std::string_view action, std::string_view adType, std::string_view network,
                               std::string_view placement, int64_t duration) {
    Record(analytics::kind::kAd, {{field::kAction, action},
                                  {field::kAdType, adType},
                                  {field::kNetwork, network},
                                  {field::kPlacement, placement},
                                  {field::kDuration, duration}});
}

void AnalyticsService::StartTimer(std::string_view name) {
    if (const engine::Engine* engine = SessionEngine("timer " + QuotedText(name))) {
        // Starting a timer that already exists restarts it from zero and discards the time it had
        // gathered.
        m_timers.insert_or_assign(std::string(name), Timer{0.0, engine->Time().RealTime()});
    }
}

// The pointer refers into the timer map and must not be used once that timer is erased. Null
// covers both a missing session and an unknown name, each already logged.
AnalyticsService::Timer* AnalyticsService::FindTimer(std::string_view name) {
    if (SessionEngine("timer " + QuotedText(name)) == nullptr) {
        return nullptr;
    }
    const auto timer = m_timers.find(name);
    if (timer == m_timers.end()) {
        engine::Log::Warning("analytics: timer " + QuotedText(name) +
                             " is not running (never started, or stopped)");
        return nullptr;
    }
    return &timer->second;
}

// Uses the engine unchecked, so it may be called only after FindTimer has returned a timer.
double AnalyticsService::RealNow() const {
    return m_engine->Time().RealTime();
}

void AnalyticsService::PauseTimer(std::string_view name) {
    Timer* timer = FindTimer(name);
    // A timer without a start time is already paused, so a second pause adds nothing.
    if (timer != nullptr && timer->runningSince) {
        timer->runSeconds += RealNow() - *timer->runningSince;
        timer->runningSince.reset();
    }
}

void AnalyticsService::ResumeTimer(std::string_view name) {
    Timer* timer = FindTimer(name);
    // A running timer is left alone; giving it a new start time would lose the stretch since the
    // old one.
    if (timer != nullptr && !timer->runningSince) {
        timer->runningSince = RealNow();
    }
}

int64_t AnalyticsService::StopTimer(std::string_view name) {
    Timer* timer = FindTimer(name);
    if (timer == nullptr) {
        return 0;
    }
    // Finished stretches plus the current one. Started at 10.0, paused at 12.5, resumed at 20.0
    // and stopped at 21.25, a timer has 2.5 + 1.25 = 3.75 seconds, reported as 3750 milliseconds.
    const double seconds = timer->runSeconds + (timer->runningSince ? RealNow() - *timer->runningSince : 0.0);
    // Erasing invalidates the timer pointer, so the total has to be worked out before this.
    m_timers.erase(m_timers.find(name));
    const auto milliseconds = static_cast<int64_t>(std::llround(seconds * kMillisecondsPerSecond));
    Record(analytics::kind::kTimer, {{field::kName, name}, {field::kMilliseconds, milliseconds}});
    return milliseconds;
}

void AnalyticsService::SetCustomDimension01(std::string_view value) {
    // The dimension event itself carries the dimension it replaces.
    if (Record(analytics::kind::kDimension, {{field::kValue, value}})) {
        // Changed only if the event was accepted, so a call without a session leaves the dimension
        // as it was. An empty value removes it from later events.
        m_dimension = value.empty() ? std::nullopt : std::optional<std::string>(value);
    }
}

void AnalyticsService::SetPlayer(std::string_view player) {
    // Initialize clears the player, so it has to be set after that call. While it is empty, events
    // carry no player field.
    m_player = player;
}

bool AnalyticsService::IsRemoteConfigsReady() const {
    return m_configReady;
}

// The default is returned both before the tuning is ready and for a key that no file set, so the
// result alone does not tell these apart.
std::string AnalyticsService::GetRemoteConfigsValueAsString(std::string_view key,
                                                            std::string_view defaultValue) const {
    if (!m_configReady) {
        return std::string(defaultValue);
    }
    const auto found = m_config.find(key);
    return found != m_config.end() ? found->second : std::string(defaultValue);
}

// Returns the id needed for removal. A listener added after the tuning became ready is not called
// for it, so callers should also check IsRemoteConfigsReady.
int AnalyticsService::AddRemoteConfigsUpdatedListener(std::function<void()> listener) {
    m_listeners.emplace_back(m_nextListenerId, std::move(listener));
    return m_nextListenerId++;
}

void AnalyticsService::RemoveRemoteConfigsUpdatedListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void AnalyticsService::BecomeReady() {
    // The values and the ready flag are set before the listeners run, so a listener that reads the
    // tuning gets the new values instead of its defaults.
    m_config = std::move(m_pendingConfig);
    m_pendingConfig.clear();
    m_configReady = true;
    engine::Log::Info("analytics: remote tuning ready: " + KeyList(m_config));
    NotifyListeners();
}

void AnalyticsService::NotifyListeners() {
    // The ids are copied first because a listener may change the list during the loop. One added
    // meanwhile is not among them and waits for the next round.
    std::vector<int> ids;
    for (const auto& [id, listener] : m_listeners) {
        ids.push_back(id);
    }
    // A listener may add or remove listeners; each one still registered when its turn comes is called.
    for (const int id : ids) {
        const auto entry = std::find_if(m_listeners.begin(), m_listeners.end(),
                                        [id](const auto& e) { return e.first == id; });
        if (entry == m_listeners.end()) {
            continue;
        }
        // Called through a copy, since a listener that removes itself, or adds one and makes the
        // vector reallocate, would otherwise destroy the function while it runs.
        const std::function<void()> listener = entry->second;
        // A listener that throws a standard exception is logged, and the rest still get their
        // call.
        try {
            listener();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("analytics: a remote config listener failed: ") + error.what());
        }
    }
}

}  // namespace services
