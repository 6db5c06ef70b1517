/*
 * Turns the run's options into settings for the services and installs them, each from its own mix
 * of engine resources, config folder and command line. The services are reached through static
 * calls, so nothing is returned to the caller.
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
    services::DeviceBridge::Instance().SetCountryOverride(options.country);

    services::LocalRemoteConfigSettings remote = services::LoadRemoteConfigSettings(engine.GetResources());
    // A file named in the options is marked as required; the default one in the config folder is
    // not.
    remote.valuesFileRequired = !options.remoteConfigFile.empty();
    remote.valuesFile = remote.valuesFileRequired ? options.remoteConfigFile
                                                  : DefaultRemoteConfigFile(options.configDirectory);
    // Without a seed both this service and the ad simulator get 0, so such runs share one fixed
    // seed.
    remote.seed = options.seed.value_or(0);
    services::RemoteConfigService::Install(std::make_unique<services::LocalRemoteConfig>(remote));

    const services::AdNetworkSettingsFiles adNetworks{
        .defaultFile = engine.GetResources().Folder() / "config" / services::kAdNetworkSettingsFileName,
        .userFile = DefaultAdNetworksOverride(options.configDirectory),
        .commandLineFile = options.adNetworksFile};
    services::AdNetworkSimulator::Configure(services::LoadAdNetworkSettings(adNetworks),
                                            options.seed.value_or(0));

    services::EventLogService::Install(std::make_unique<services::LocalEventLog>(
        options.dataDirectory / services::LocalEventLog::kFileName));
}

}  // namespace app
