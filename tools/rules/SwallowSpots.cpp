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

}  // namespace

std::optional<Vector2> FindSpot(Vector2 cube, float halfWidth, std::span<const BombSite> bombs,
                                const RouteMap& routes) {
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
    consider(cube);
    if (best) {
        return best;
    }
    const float reach = Layout::kHoleMouthRadius + halfWidth - kSwallowOverlap;
    for (const float ring : kRings) {
        for (const Vector2 direction : Directions()) {
            consider(cube + direction * (reach * ring));
        }
    }
    return best;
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
