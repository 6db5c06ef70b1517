/*
 * Sets up local versions of the remote config, the ad networks and the event log, along with the
 * device's country, from the run's options. It reads the directories, the file paths and the seed
 * as they are at the call, so a replay has to run PrepareReplay on the options first.
 */
#include "app/ServiceStandIns.h"

#include <memory>

#include "app/ConfigPaths.h"
#include "app/Options.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/LocalEventLog.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"

namespace app {

void InstallServiceStandIns(engine::Engine& engine, const Options& options) {
    engine::DeviceBridge::Instance().SetCountryOverride(options.country);

    engine::LocalRemoteConfigSettings remote = engine::LoadRemoteConfigSettings(engine.GetResources());
    // Only a file named in the options is marked as required; otherwise the default path in the
    // config directory is used.
    remote.valuesFileRequired = !options.remoteConfigFile.empty();
    remote.valuesFile = remote.valuesFileRequired ? options.remoteConfigFile
                                                  : DefaultRemoteConfigFile(options.configDirectory);
    // A run without a seed uses 0 here and for the ad networks.
    remote.seed = options.seed.value_or(0);
    engine::RemoteConfigService::Install(std::make_unique<engine::LocalRemoteConfig>(remote));

    const engine::AdNetworkSettingsFiles adNetworks{
        .defaultFile = engine.GetResources().Folder() / "config" / engine::kAdNetworkSettingsFileName,
        .userFile = DefaultAdNetworksOverride(options.configDirectory),
        .commandLineFile = options.adNetworksFile};
    engine::AdNetworkSimulator::Configure(engine::LoadAdNetworkSettings(adNetworks),
                                          options.seed.value_or(0));

    engine::EventLogService::Install(
        std::make_unique<engine::LocalEventLog>(options.dataDirectory / engine::LocalEventLog::kFileName));
}

}  // namespace app
