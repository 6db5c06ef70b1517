#pragma once

#include <filesystem>

namespace app {

// Each takes the folder that stands for the user's config folder (a replay's recorded files); empty: the
// user's own.

// The user's tuning override: $XDG_CONFIG_HOME/kalogame/tuning.json, else
// ~/.config/kalogame/tuning.json; empty when neither folder is known.
std::filesystem::path DefaultTuningOverride(const std::filesystem::path& folder = {});

// The remote configuration server's values when no --remote-config is given: remote-config.json in the
// same folder as the tuning override.
std::filesystem::path DefaultRemoteConfigFile(const std::filesystem::path& folder = {});

// The user's ad network settings, read over the built-in ones: ad-networks.json in the same folder.
std::filesystem::path DefaultAdNetworksOverride(const std::filesystem::path& folder = {});

}  // namespace app
