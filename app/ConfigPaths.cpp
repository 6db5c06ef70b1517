/*
 * Builds the paths of the user's three settings files: each public function supplies a file name,
 * and one shared lookup picks the folder. Nothing here touches the disk, so a returned path may
 * name no existing file.
 */
#include "app/ConfigPaths.h"

#include <cstdlib>
#include <string_view>

namespace app {

namespace {
constexpr std::string_view kTuningFile = "tuning.json";
constexpr std::string_view kRemoteConfigFile = "remote-config.json";
constexpr std::string_view kAdNetworksFile = "ad-networks.json";

// A variable set to nothing counts as unset; otherwise an empty XDG_CONFIG_HOME would give the
// relative path kalogame/tuning.json instead of falling through to HOME.
const char* NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// <folder>/<name> when a folder is given; else $XDG_CONFIG_HOME/kalogame/<name>, else
// ~/.config/kalogame/<name>; empty when neither folder is known.
std::filesystem::path UserConfigFile(std::string_view name, const std::filesystem::path& folder) {
    // A given folder gets no kalogame level, so /rec yields /rec/tuning.json, and the environment
    // is not read.
    if (!folder.empty()) {
        return folder / name;
    }
    if (const char* xdg = NonEmptyEnvironment("XDG_CONFIG_HOME")) {
        return std::filesystem::path(xdg) / "kalogame" / name;
    }
    if (const char* home = NonEmptyEnvironment("HOME")) {
        return std::filesystem::path(home) / ".config" / "kalogame" / name;
    }
    return {};
}
}  // namespace

std::filesystem::path DefaultTuningOverride(const std::filesystem::path& folder) {
    return UserConfigFile(kTuningFile, folder);
}

std::filesystem::path DefaultRemoteConfigFile(const std::filesystem::path& folder) {
    return UserConfigFile(kRemoteConfigFile, folder);
}

std::filesystem::path DefaultAdNetworksOverride(const std::filesystem::path& folder) {
    return UserConfigFile(kAdNetworksFile, folder);
}

}  // namespace app
