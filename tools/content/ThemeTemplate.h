#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace content {

// Theme `theme` (1 to 3): a ground plane named "2", whose material the floor takes, and scenery of the
// theme's own around the stage, well outside the hole's reach.
nlohmann::ordered_json ThemeTemplate(int theme, const std::string& rootName);

}  // namespace content
