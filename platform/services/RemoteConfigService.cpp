/*
 * Gives access to the engine's remote-config service and turns dependency statuses into text.
 * Instance falls back to a LocalRemoteConfig with default settings, which names no values file.
 */
#include "platform/services/RemoteConfigService.h"

#include <array>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/LocalRemoteConfig.h"

namespace services {

RemoteConfigService& RemoteConfigService::Instance() {
    return engine::Engine::Current().GetWorld().Get<RemoteConfigService>(
        [] { return std::make_unique<LocalRemoteConfig>(LocalRemoteConfigSettings{}); });
}

void RemoteConfigService::Install(std::unique_ptr<RemoteConfigService> service) {
    engine::Engine::Current().GetWorld().Put(std::move(service));
}

std::string_view DependencyStatusName(DependencyStatus status) {
    constexpr std::array<std::string_view, 8> kNames = {
        "Available",
        "UnavailableDisabled",
        "UnavailableInvalid",
        "UnavailableMissing",
        "UnavailablePermission",
        "UnavailableUpdating",
        "UnavailableUpdaterequired",
        "UnavailableOther",
    };
    // The names are indexed by enumerator value, so they must keep the enum's order:
    // UnavailableMissing is 3 and picks the fourth name.
    return kNames[static_cast<size_t>(status)];
}

}  // namespace services
