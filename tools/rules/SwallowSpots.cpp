#include "tools/rules/SwallowSpots.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "gameplay/StageLayout.h"
#include "tools/rules/RouteMap.h"

namespace rules::SwallowSpots {

namespace {

using engine::Vector2;
namespace Layout = KaloGame::StageLayout;

// Spots tried round a cube: rings at these fractions of the swallowing reach, each in this many directions.
constexpr float kRings[] = {1.0f, 0.75f, 0.5f};
// Pulling, the magnet must reach the cube and the mouth must not.
constexpr float kPullRings[] = {1.0f, 0.85f};
constexpr int kDirections = 24;

const std::array<Vector2, kDirections>& Directions() {
    static const std::array<Vector2, kDirections> directions = [] {
        std::array<Vector2, kDirections> all;
        for (int i = 0; i < kDirections; ++i) {
            all[static_cast<size_t>(i)] =
                Vector2::FromAngle(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections);
        }
        return all;
    }();
    return directions;
}

// Spots round a cube are tried no farther from it than this.
float Reach(float halfWidth, Take take) {
    return (take == Take::Mouth ? Layout::kHoleMouthRadius : Layout::kMagnetRadius) + halfWidth -
           kSwallowOverlap;
}

std::span<const float> Rings(Take take) {
    return take == Take::Mouth ? std::span<const float>(kRings) : std::span<const float>(kPullRings);
}

// More than rounding can take off the distance from a spot to a bomb: a bomb this much farther from the
// cube than its keep-away circle and the reach shuts none of the spots.
constexpr float kFarEnough = 0.01f;

}  // namespace

std::vector<BombSite> BombsNear(Vector2 cube, float halfWidth, std::span<const BombSite> bombs, Take take) {
    const float reach = Reach(halfWidth, take);
    std::vector<BombSite> near;
    for (const BombSite& bomb : bombs) {
        if (Vector2::Distance(cube, bomb.centre) <= reach + KeepAway(bomb) + kFarEnough) {
            near.push_back(bomb);
        }
    }
    return near;
}

SpotChoices ClearSpots(Vector2 cube, float halfWidth, std::span<const BombSite> bombs, Take take) {
    const float reach = Reach(halfWidth, take);
    SpotChoices choices;
    // Right over the cube is best: pulling, the mouth must stay off it.
    choices.overCube = take == Take::Mouth && BombClearance(cube, bombs) > 0.0f;
    if (choices.overCube) {
        choices.spots.push_back(cube);
    }
    for (const float ring : Rings(take)) {
        for (const Vector2 direction : Directions()) {
            const Vector2 spot = cube + direction * (reach * ring);
            if (BombClearance(spot, bombs) > 0.0f) {
                choices.spots.push_back(spot);
            }
        }
    }
    return choices;
}

std::optional<Spot> NearestSpot(const SpotChoices& choices, const RouteMap& routes) {
    std::span<const Vector2> rings = choices.spots;
    if (choices.overCube) {
        if (const float distance = routes.DistanceTo(rings.front()); distance >= 0.0f) {
            return Spot{rings.front(), distance};
        }
        rings = rings.subspan(1);
    }
    // The first of the nearest; a spot whose way cannot be shorter than the best found needs no search.
    std::optional<Spot> best;
    for (const Vector2 spot : rings) {
        if (best && routes.LeastDistanceTo(spot) >= best->distance) {
            continue;
        }
        const float distance = routes.DistanceTo(spot);
        if (distance >= 0.0f && (!best || distance < best->distance)) {
            best = Spot{spot, distance};
        }
    }
    return best;
}

std::optional<Vector2> FindSpot(Vector2 cube, float halfWidth, std::span<const BombSite> bombs,
                                const RouteMap& routes) {
    const std::optional<Spot> spot = NearestSpot(ClearSpots(cube, halfWidth, bombs, Take::Mouth), routes);
    return spot ? std::optional(spot->at) : std::nullopt;
}

std::optional<Vector2> FindPullSpot(Vector2 cube, float halfWidth, std::span<const BombSite> bombs,
                                    const RouteMap& routes) {
    const std::optional<Spot> spot = NearestSpot(ClearSpots(cube, halfWidth, bombs, Take::Magnet), routes);
    return spot ? std::optional(spot->at) : std::nullopt;
}

bool AllCanBeSwallowed(std::span<const CubeSite> cubes, std::span<const BombSite> bombs) {
    RouteMap routes;
    routes.Build({Layout::kHoleStart.x, Layout::kHoleStart.z}, bombs, Layout::kStageCenter,
                 Layout::kHoleMoveRadius);
    return std::all_of(cubes.begin(), cubes.end(), [&](const CubeSite& cube) {
        return FindSpot(cube.centre, cube.halfWidth, bombs, routes).has_value();
    });
}

}  // namespace rules::SwallowSpots
