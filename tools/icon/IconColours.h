#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace icon {

// The game's own colours the icon is painted in: the first theme's floor, the default skin's hole and
// three of the cubes.
struct IconColours {
    engine::Color floor;
    engine::Color holeRim;
    engine::Color holeMouth;
    std::array<engine::Color, 3> cubes;
};

struct IconColoursResult {
    std::optional<IconColours> colours;
    // The material file at fault and why, when a colour could not be read.
    std::string error;
};

// Reads the colours from the materials under a resource folder.
IconColoursResult LoadIconColours(const std::filesystem::path& resourceFolder);

}  // namespace icon
