#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace app {

// `kalogame ads-debug`: the ad networks started in a headless game as the options set them up, then,
// on `out`, each network's start-up and units per ad type and each ad slot's waterfall for the country
// with where its order came from. A bad settings file is reported on `errors`, naming it. Returns the
// exit code.
int RunAdsDebug(const Options& options, std::ostream& out, std::ostream& errors);

}  // namespace app
