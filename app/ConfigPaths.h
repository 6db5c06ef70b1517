#pragma once

#include <filesystem>

namespace app {

// The user's tuning override: $XDG_CONFIG_HOME/kalogame/tuning.json, else
// ~/.config/kalogame/tuning.json; empty when neither folder is known.
std::filesystem::path DefaultTuningOverride();

// The remote configuration server's values when no --remote-config is given: remote-config.json in the
// same folder as the tuning override.
std::filesystem::path DefaultRemoteConfigFile();

// The user's ad network settings, read over the built-in ones: ad-networks.json in the same folder.
std::filesystem::path DefaultAdNetworksOverride();

}  // namespace app
