#include "platform/services/RemoteConfigService.h"

#include <array>

namespace engine {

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
    return kNames[static_cast<size_t>(status)];
}

}  // namespace engine
