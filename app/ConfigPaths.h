#pragma once

#include <filesystem>

namespace app {

// The user's tuning override: $XDG_CONFIG_HOME/kalogame/tuning.json, else
// ~/.config/kalogame/tuning.json; empty when neither folder is known.
std::filesystem::path DefaultTuningOverride();

}  // namespace app
