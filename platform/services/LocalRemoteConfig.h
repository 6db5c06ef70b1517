#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/services/MainThreadCalls.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/TuningFile.h"

namespace engine {
class Resources;
}  // namespace engine

namespace services {

// How a fetch goes wrong, for tests of the failure paths.
enum class FetchFault {
    None,
    // The task fails and the last fetch reads as a failure with reason error.
    Error,
    // The same with reason invalid.
    Invalid,
    // The task is cancelled while the last fetch still reads as pending.
    Canceled,
    // The task completes while the last fetch still reads as pending.
    StillPending,
};

struct LocalRemoteConfigSettings {
    // The server's values: a JSON object whose values are strings (or JSON written in place, which
    // stands for its text). Empty: the server has no values.
    std::filesystem::path valuesFile;
    // Named on the command line, so that its absence is a fault; the user's config folder may lack it.
    bool valuesFileRequired = false;
    // Non-zero makes the answer delays a function of the seed.
    uint32_t seed = 0;
    // The dependency check answers after this many frames or so, up to twice as many.
    int checkFrames = 2;
    // A fetch from the server takes this many real seconds or so, up to twice as long.
    float fetchSeconds = 0.3f;
    // Server fetches allowed in a window of real time; more are throttled until the window ends.
    int fetchLimit = 5;
    float fetchLimitWindowSeconds = 3600.0f;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    FetchFault fetchFault = FetchFault::None;
};

// The settings in config/remote-config-service.json of the resources over the defaults above (all but the
// values file and the seed, which belong to the run); faults are logged naming the file and the field.
LocalRemoteConfigSettings LoadRemoteConfigSettings(engine::Resources& resources);

// Stand-in for the remote configuration SDK. The server is the values file, read at each fetch; its faults
// are logged naming the file and make the fetch fail, so the defaults stay in use.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(const LocalRemoteConfigSettings& settings);

    void CheckDependenciesAsync(std::function<void(DependencyStatus)> onChecked) override;
    void SetDefaults(const RemoteDefaults& defaults) override;
    std::string GetValueString(std::string_view key) const override;
    void FetchAsync(std::chrono::seconds cacheExpiration,
                    std::function<void(const FetchTask&)> onDone) override;
    bool ActivateFetched() override;
    ConfigInfo Info() const override;

    // For tests that change the failure modes between calls.
    LocalRemoteConfigSettings& Settings() { return m_settings; }

private:
    // Frames or seconds stretched by a seeded factor in [1, 2).
    int DrawFrames(int frames);
    double DrawSeconds(double seconds);
    // The fetch as the server answers it, once its time has come.
    FetchTask AnswerFetch();
    bool Throttled(double now);
    FetchTask Fail(FetchFailureReason reason);

    LocalRemoteConfigSettings m_settings;
    std::mt19937 m_random;
    MainThreadCalls m_calls;
    RemoteDefaults m_defaults;
    TuningValues m_active;
    std::optional<TuningValues> m_fetched;
    ConfigInfo m_info;
    // Real times of the server fetches in the current window, oldest first.
    std::deque<double> m_serverFetches;
    std::optional<double> m_lastSuccessRealTime;
};

}  // namespace services
