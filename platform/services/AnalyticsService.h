#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/MainThreadCalls.h"
#include "platform/services/RecentRecords.h"
#include "platform/services/TuningFile.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

// A tuning file over the defaults, with the name the log gives it ("user config", "--tuning file").
struct TuningSource {
    std::string name;
    std::filesystem::path file;
};

struct AnalyticsSettings {
    // JSON lines file; empty keeps events in memory only.
    std::filesystem::path eventLog;
    // resources/config/tuning.json
    std::filesystem::path defaultTuning;
    // The user's config file, then --tuning FILE; a later file wins key by key.
    std::vector<TuningSource> tuningOverrides;
    // Real seconds until the remote configuration becomes ready.
    double remoteConfigDelaySeconds = 0.5;
    // Non-zero makes the session id a function of the seed.
    uint32_t seed = 0;
};

// Stand-in for the analytics SDK: events go to a JSON lines log (and stay in memory), named timers run
// in real time, and the remote configuration answers a while after start-up, on the main thread.
// One per engine.
class AnalyticsService {
public:
    static AnalyticsService& Instance();

    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Starts the service on its engine: the remote configuration becomes ready asynchronously, on the
    // main thread, and listeners are notified then. Initializing again starts a new session.
    void Initialize(engine::Engine& engine, const AnalyticsSettings& settings);
    bool IsInitialized() const;
    // The id stamped on this session's events; empty before Initialize.
    const std::string& SessionId() const { return m_session; }

    void DesignEvent(std::string_view eventId);
    void ProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                          std::optional<std::string_view> part3 = std::nullopt);
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId);
    void AdEvent(std::string_view action, std::string_view adType, std::string_view network,
                 std::string_view placement);
    // The same with how long the ad ran, in milliseconds.
    void AdEvent(std::string_view action, std::string_view adType, std::string_view network,
                 std::string_view placement, int64_t duration);

    void StartTimer(std::string_view name);
    void PauseTimer(std::string_view name);
    void ResumeTimer(std::string_view name);
    // Milliseconds of real time the timer ran (pauses excluded); 0 for a timer that was never started.
    int64_t StopTimer(std::string_view name);

    void SetCustomDimension01(std::string_view value);
    // Who plays (the profile's name), stamped on every later event of the session as "player"; a new
    // session starts without one.
    void SetPlayer(std::string_view player);
    // While held, events are kept back, unwritten and out of Events(), until released: written in order
    // (stamped as they are written) or dropped. Initialize releases nothing.
    void HoldEvents();
    void ReleaseHeldEvents(bool write);

    bool IsRemoteConfigsReady() const;
    std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const;
    // Returns an id for RemoveRemoteConfigsUpdatedListener.
    int AddRemoteConfigsUpdatedListener(std::function<void()> listener);
    void RemoveRemoteConfigsUpdatedListener(int id);

    // Every event as written, for tests.
    // The latest events of the session (all of them are in the log file): a long run keeps no more.
    static constexpr size_t kKeptEvents = 1024;
    const std::deque<nlohmann::json>& Events() const { return m_events.Entries(); }

private:
    struct Timer {
        double runSeconds = 0.0;
        std::optional<double> runningSince;
    };

    AnalyticsService();
    // The engine of this session, or null (with a warning naming `what`) when there is none.
    engine::Engine* SessionEngine(std::string_view what) const;
    // Real time on the session's engine; only while initialized.
    double RealNow() const;
    // The named timer, or null (with a warning) when it is not running or the service is not initialized.
    Timer* FindTimer(std::string_view name);
    // False (with a warning) when the service is not initialized.
    bool Record(std::string_view kind, nlohmann::json fields);
    void Write(std::string_view kind, nlohmann::json fields);
    void OpenEventLog(const std::filesystem::path& path);
    void BecomeReady();
    void NotifyListeners();

    engine::Engine* m_engine = nullptr;
    MainThreadCalls m_calls;
    std::string m_session;
    std::string m_player;
    std::optional<std::string> m_dimension;
    bool m_holding = false;
    std::vector<std::pair<std::string, nlohmann::json>> m_held;
    RecentRecords<nlohmann::json, kKeptEvents> m_events;
    std::ofstream m_log;
    std::filesystem::path m_logPath;
    std::map<std::string, Timer, std::less<>> m_timers;
    TuningValues m_pendingConfig;
    TuningValues m_config;
    bool m_configReady = false;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListenerId = 1;
};

}  // namespace services
