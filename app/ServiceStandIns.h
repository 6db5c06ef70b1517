#pragma once

namespace app {

struct Options;

// Sets the outside services up for this run: the device's country, the remote configuration server's
// values file and seed, and the event log in the data folder.
void InstallServiceStandIns(const Options& options);

}  // namespace app
