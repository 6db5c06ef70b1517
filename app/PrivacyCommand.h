#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace app {

// `kalogame privacy export`: the player's data in the data folder as one JSON document, on `out` or in
// the --out file. A folder or file that cannot be read is reported on `errors`, naming it. Returns the exit
// code.
int RunPrivacyExport(const Options& options, std::ostream& out, std::ostream& errors);

// `kalogame privacy delete`: removes the player's data from the data folder and lists on `out` what it
// removed. Returns the exit code.
int RunPrivacyDelete(const Options& options, std::ostream& out, std::ostream& errors);

}  // namespace app
