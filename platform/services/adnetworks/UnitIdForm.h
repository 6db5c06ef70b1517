#pragma once

#include <string_view>

#include "platform/services/adnetworks/AdNetwork.h"

namespace services {

// Whether `unitId` has the form of the network's unit ids, as its dashboard hands them out:
//   A: "ca-app-pub-" 16 digits "/" 10 digits
//   F: the app's number "_" the placement's number (15 or 16 digits each)
//   U: a placement name, a letter then letters, digits, "_" or "-" (64 at most)
// A load for an id of another form fails as the network fails an invalid unit.
bool IsUnitIdOfForm(AdNetwork network, std::string_view unitId);

}  // namespace services
