/*
 * Keeps the process's one remote configuration service in a function-local static, made with
 * default settings when Instance() is called on an empty slot. Install and ResetForTests destroy
 * the current service, so references to it must not be kept across them.
 */
#include "platform/services/RemoteConfigService.h"

#include <array>
#include <utility>

#include "platform/services/LocalRemoteConfig.h"

namespace engine {

namespace {
std::unique_ptr<RemoteConfigService>& Slot() {
    static std::unique_ptr<RemoteConfigService> service;
    return service;
}
}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<LocalRemoteConfig>(LocalRemoteConfigSettings{});
    }
    return *Slot();
}

void RemoteConfigService::Install(std::unique_ptr<RemoteConfigService> service) {
    Slot() = std::move(service);
}

void RemoteConfigService::ResetForTests() {
    Slot().reset();
}

std::string_view DependencyStatusName(DependencyStatus status) {
    // Indexed by the enumerator's value, so the names must keep the order and number of
    // DependencyStatus.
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
    return kNames[static_cast<size_t>(status)];
}

}  // namespace engine
