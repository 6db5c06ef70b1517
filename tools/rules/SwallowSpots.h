#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "tools/rules/BombSite.h"

namespace rules {
class RouteMap;
}

// Where the hole's centre can stand to swallow a cube without taking a bomb with it. Level content is
// built and checked so that every cube has such a spot the hole can get to, and the autopilot steers to
// them.
namespace rules::SwallowSpots {

// A cube drops as soon as it overlaps the mouth: the hole's centre need come no closer than this much
// inside the mouth's rim plus the cube's half width.
inline constexpr float kSwallowOverlap = 0.15f;

// How a cube is taken from a spot: the mouth comes over it, or the magnet round the mouth pulls it in.
enum class Take { Mouth, Magnet };

// The spots clear of the bombs from which a cube is taken, in the order they are tried. They depend on
// the cube and on the bombs near it only, not on where the hole is.
struct SpotChoices {
    std::vector<engine::Vector2> spots;
    bool overCube = false;  // the first is the cube's own place, taken whenever a way leads there
};

// The bombs of `bombs` that may shut a spot round a cube lying at `cube`: the others are too far off to
// shut any, so the spots clear of these are the spots clear of all.
std::vector<BombSite> BombsNear(engine::Vector2 cube, float halfWidth, std::span<const BombSite> bombs,
                                Take take);
SpotChoices ClearSpots(engine::Vector2 cube, float halfWidth, std::span<const BombSite> bombs, Take take);

// Of `choices`, the cube's own place when a way leads there, else the one nearest along `routes`; with
// the length of the way. None when no way leads to any.
struct Spot {
    engine::Vector2 at;
    float distance = 0.0f;
};
std::optional<Spot> NearestSpot(const SpotChoices& choices, const RouteMap& routes);

// The spot clear of the bombs, and reached by `routes`, from which a cube lying at `cube` drops in: the
// cube's own place, else the one nearest along the routes on rings round it. None when there is none.
std::optional<engine::Vector2> FindSpot(engine::Vector2 cube, float halfWidth,
                                        std::span<const BombSite> bombs, const RouteMap& routes);

// The spot clear of the bombs, and reached by `routes`, from which the magnet round the mouth reaches a
// cube lying at `cube` and pulls it in: for a cube no spot over the mouth can take without a bomb. None
// when there is none.
std::optional<engine::Vector2> FindPullSpot(engine::Vector2 cube, float halfWidth,
                                            std::span<const BombSite> bombs, const RouteMap& routes);

// A cube seen from above: x is world x, y is world z.
struct CubeSite {
    engine::Vector2 centre;
    float halfWidth = 0.0f;
};

// Whether every cube has such a spot on a fresh stage: routes from the hole's start round `bombs`. Level
// content keeps to it.
bool AllCanBeSwallowed(std::span<const CubeSite> cubes, std::span<const BombSite> bombs);

}  // namespace rules::SwallowSpots
