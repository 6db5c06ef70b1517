/*
 * Gives desktop builds their player URL launcher, a new SystemUrlLauncher per call.
 */
#include "platform/services/PlayerUrls.h"
#include "platform/services/SystemUrlLauncher.h"

namespace services {

std::unique_ptr<UrlLauncher> MakePlayerUrlLauncher() {
    return std::make_unique<SystemUrlLauncher>();
}

}  // namespace services
