#pragma once

#include <string>

#include "platform/services/UrlLauncher.h"

namespace app {

// A replay's stand-in for the system's URL opener. A recording may come from anyone, and its taps
// land on whatever its own settings put under them, so a replay never opens an address: it logs
// "the run would have opened ..." with the address escaped, and tells the game it went well, as the
// recorded run was told.
class ReplayUrlLauncher final : public services::UrlLauncher {
public:
    services::LaunchResult Launch(const std::string& url) override;
};

}  // namespace app
