/*
 * Reads the six material colours the icon is painted with, one load per material, from a single
 * resource folder. The result is all or nothing: one failed load leaves the colours empty and
 * passes on a message instead.
 */
#include "tools/icon/IconColours.h"

#include <string_view>

#include "platform/engine/Resources.h"

namespace icon {

namespace {
constexpr std::string_view kFloor = "Material/Floor_1";
constexpr std::string_view kHoleRim = "Material/HolePart2_1";
constexpr std::string_view kHoleMouth = "Material/HolePart4_1";
constexpr std::array<std::string_view, 3> kCubes = {"Material/Cube_1", "Material/Cube_3", "Material/Cube_4"};
}  // namespace

IconColoursResult LoadIconColours(const std::filesystem::path& resourceFolder) {
    engine::Resources resources(resourceFolder);
    std::string error;
    // Each colour read, or the first error kept and white in its place.
    const auto colour = [&](std::string_view path) {
        engine::LoadResult<engine::Material> material = resources.TryLoad<engine::Material>(path);
        if (!material) {
            error = error.empty() ? material.error : error;
            return engine::Color::White();
        }
        return material.asset->color;
    };
    // Braced initialisers run left to right, so when several materials fail, the floor's error
    // wins over the rim's, the mouth's and the cubes'.
    IconColours colours{colour(kFloor), colour(kHoleRim), colour(kHoleMouth), {}};
    for (size_t i = 0; i < kCubes.size(); ++i) {
        colours.cubes[i] = colour(kCubes[i]);
    }
    // Drops the whole set, so the white used in place of a failed colour never reaches a caller.
    if (!error.empty()) {
        return {std::nullopt, error};
    }
    return {colours, ""};
}

}  // namespace icon
