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

// The nearest along `routes` of the spots clear of the bombs: `cube` itself if `overCube` and it is one,
// else on `rings` (fractions of `reach`) round it.
std::optional<Vector2> NearestSpot(Vector2 cube, float reach, std::span<const float> rings,
                                   std::span<const BombSite> bombs, const RouteMap& routes, bool overCube) {
    std::optional<Vector2> best;
    float bestDistance = 0.0f;
    auto consider = [&](Vector2 spot) {
        if (BombClearance(spot, bombs) <= 0.0f) {
            return;
        }
        const float distance = routes.DistanceTo(spot);
        if (distance >= 0.0f && (!best || distance < bestDistance)) {
            best = spot;
            bestDistance = distance;
        }
    };
    // Right over the cube is best: nothing else is tried when the hole can go there.
    if (overCube) {
        consider(cube);
        if (best) {
            return best;
        }
    }
    for (const float ring : rings) {
        for (const Vector2 direction : Directions()) {
            consider(cube + direction * (reach * ring));
        }
    }
    return best;
}

}  // namespace

std::optional<Vector2> FindSpot(Vector2 cube, float halfWidth, std::span<const BombSite> bombs,
                                const RouteMap& routes) {
    return NearestSpot(cube, Layout::kHoleMouthRadius + halfWidth - kSwallowOverlap, kRings, bombs, routes,
                       true);
}

std::optional<Vector2> FindPullSpot(Vector2 cube, float halfWidth, std::span<const BombSite> bombs,
                                    const RouteMap& routes) {
    return NearestSpot(cube, Layout::kMagnetRadius + halfWidth - kSwallowOverlap, kPullRings, bombs, routes,
                       false);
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
