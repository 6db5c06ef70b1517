/*
 * Logs the quoted address and returns a default-made result, without calling any opener.
 */
#include "app/ReplayUrlLauncher.h"

#include "platform/engine/Log.h"
#include "platform/services/QuotedText.h"

namespace app {

services::LaunchResult ReplayUrlLauncher::Launch(const std::string& url) {
    engine::Log::Info("the run would have opened " + services::QuotedText(url));
    return {};
}

}  // namespace app
