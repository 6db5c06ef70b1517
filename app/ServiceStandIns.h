#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace app {

struct Options;

// Sets the outside services up for this run: the device's country, the remote configuration stand-in with
// its settings from the engine's resources and the run's values file and seed, and the event log in the
// data folder, and the ad networks' stand-ins from resources/config, the user's config folder and the
// run's file.
void InstallServiceStandIns(engine::Engine& engine, const Options& options);

}  // namespace app
