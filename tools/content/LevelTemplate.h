#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/content/LevelPlan.h"

namespace content {

// The level template of a plan: a root named `rootName` with its Stage, then the cubes, the composites
// and the bombs, every one of them on the resting layer.
nlohmann::ordered_json LevelTemplate(const LevelPlan& plan, const std::string& rootName);

}  // namespace content
