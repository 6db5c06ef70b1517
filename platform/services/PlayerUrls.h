#pragma once

#include <memory>

#include "platform/services/UrlLauncher.h"

namespace services {

// What shows a web address to the person at the machine: the desktop's URL opener, or a new tab of the
// browser the game runs in.
std::unique_ptr<UrlLauncher> MakePlayerUrlLauncher();

}  // namespace services
