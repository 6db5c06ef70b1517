#pragma once

#include <string_view>

namespace engine {
class Engine;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace KaloGame {

// The child of a theme whose mesh renderer gives the floor its material; the rest of a theme is scenery.
inline constexpr std::string_view kThemeFloorChild = "2";

// Copies theme `theme` as a child of `parent`, at its origin, unturned and unscaled, and gives `floor` the
// material of the copy's floor child. Returns the copy's root, or null when the theme's template does not
// load or copy. A copy without a floor child that has a mesh renderer is logged, and the floor keeps its
// look.
engine::Transform* ApplyTheme(engine::Engine& engine, int theme, engine::Transform* parent,
                              engine::MeshRenderer& floor);

}  // namespace KaloGame
