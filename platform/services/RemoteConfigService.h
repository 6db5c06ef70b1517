#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace services {

// What the dependency check answers: usable, or why not.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// "UnavailableOther", as logs write it.
std::string_view DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// The outcome of the last fetch: pending while one is on its way (and before the first). The times are zero
// until they happen.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point fetchTime;
    std::chrono::system_clock::time_point throttledEndTime;
};

// How an asynchronous call ended.
struct FetchTask {
    bool IsCanceled = false;
    bool IsFaulted = false;
    bool IsCompleted = false;
};

using RemoteDefaults = std::map<std::string, std::string, std::less<>>;

// A remote configuration service: string values by key, registered defaults, an asynchronous fetch whose
// values count only once activated. Every completion is delivered on the main thread.
// One per engine: the local stand-in unless another one was installed.
class RemoteConfigService {
public:
    static RemoteConfigService& Instance();
    // The scene assembly installs the stand-in with the run's settings; a real SDK binding would go here.
    static void Install(std::unique_ptr<RemoteConfigService> service);

    virtual ~RemoteConfigService() = default;

    virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> onChecked) = 0;
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // The activated value of `key`, else its registered default, else empty.
    virtual std::string GetValueString(std::string_view key) const = 0;
    // A cache lifetime of zero always asks the server; a longer one answers from the last fetch while it
    // is fresh.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration,
                            std::function<void(const FetchTask&)> onDone) = 0;
    // Makes the last fetched values current; false when there was nothing new to activate.
    virtual bool ActivateFetched() = 0;
    virtual ConfigInfo Info() const = 0;
};

}  // namespace services
