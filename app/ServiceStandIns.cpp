#include "app/ServiceStandIns.h"

#include <memory>

#include "app/ConfigPaths.h"
#include "app/Options.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/LocalEventLog.h"
#include "platform/services/LocalRemoteConfig.h"

namespace app {

void InstallServiceStandIns(const Options& options) {
    engine::DeviceBridge::Instance().SetCountryOverride(options.country);

    engine::LocalRemoteConfigSettings remote;
    remote.valuesFileRequired = !options.remoteConfigFile.empty();
    remote.valuesFile = remote.valuesFileRequired ? options.remoteConfigFile : DefaultRemoteConfigFile();
    remote.seed = options.seed.value_or(0);
    engine::RemoteConfigService::Install(std::make_unique<engine::LocalRemoteConfig>(remote));

    engine::EventLogService::Install(
        std::make_unique<engine::LocalEventLog>(options.dataDirectory / engine::LocalEventLog::kFileName));
}

}  // namespace app
