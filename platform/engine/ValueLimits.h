#pragma once

#include <limits>
#include <string_view>

namespace engine {

// Clamps a setting into [minimum, maximum]; a value outside is logged as a warning naming `what`, so
// that a bad template or a bad call is visible instead of silently producing a broken component.
float Limited(std::string_view what, float value, float minimum,
              float maximum = std::numeric_limits<float>::max());
int Limited(std::string_view what, int value, int minimum, int maximum = std::numeric_limits<int>::max());

}  // namespace engine
