/*
 * Asks RouteMap for distances and waypoints and checks two promises about the answers. The first
 * test takes one map through a list of stages and compares it with a map newly made for each, so
 * anything left over from an earlier Build shows as a difference. The second holds LeastDistanceTo
 * against DistanceTo. Both ask about the grid of spots that SpotsAround lays over a stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gameplay/StageLayout.h"
#include "tools/rules/BombSite.h"
#include "tools/rules/RouteMap.h"

namespace rules {
namespace {

using engine::Vector2;
namespace Layout = KaloGame::StageLayout;

struct Stage {
    const char* name;
    Vector2 from;
    std::vector<BombSite> bombs;
    // The defaults let a case give just its start and bombs; the smaller circle sets its own
    // centre and radius.
    Vector2 centre = Layout::kStageCenter;
    float radius = Layout::kHoleMoveRadius;
};

// Spots across the stage's circle and a little beyond, nearest the origin first, so that asking only the
// first few leaves the search partly done.
std::vector<Vector2> SpotsAround(const Stage& stage) {
    std::vector<Vector2> spots;
    // With radius 2.5 the rows run from -3 to at most 3, so the corners of the square lie well
    // outside the circle and spots out of bounds are asked about too.
    for (float y = -stage.radius - 0.5f; y <= stage.radius + 0.5f; y += 0.65f) {
        for (float x = -stage.radius - 0.5f; x <= stage.radius + 0.5f; x += 0.65f) {
            spots.push_back(stage.centre + Vector2{x, y});
        }
    }
    // Spots equally far from the start keep their row order, so which six come first is settled.
    std::stable_sort(spots.begin(), spots.end(), [&](Vector2 a, Vector2 b) {
        return Vector2::Distance(a, stage.from) < Vector2::Distance(b, stage.from);
    });
    return spots;
}

TEST(RouteMapTest, AMapBuiltAgainAndAgainFindsTheWaysAFreshOneFinds) {
    const std::vector<Stage> stages{
        {"open", {0, -3}, {}},
        {"one bomb in the way", {0, -3}, {{{0, 0}, 0.4f}}},
        {"a wall with a gap", {1, -4}, {{{-1.7f, 0}, 0.4f}, {{0, 0}, 0.4f}, {{2.6f, 0.3f}, 0.5f}}},
        {"starting inside a bomb's room", {0, -3.2f}, {{{0, -3.5f}, 0.4f}, {{1.5f, 1}, 0.3f}}},
        {"a smaller circle elsewhere", {5, 5}, {{{6, 5}, 0.3f}}, {5, 4}, 2.5f},
        {"a ring of bombs shutting a cube in",
         {2, -2},
         {{{0, 1.1f}, 0.35f}, {{0.95f, -0.55f}, 0.35f}, {{-0.95f, -0.55f}, 0.35f}}},
        {"starting off the circle", {0, 12}, {{{0, 0}, 0.4f}}},
        {"open again", {-2, 2}, {}},
    };
    RouteMap reused;
    // First each stage's nearest spots only, so that the next one starts on a grid searched part of the
    // way; then every spot, so that it starts on one searched to the end.
    for (const size_t asked : {size_t{6}, ~size_t{0}}) {
        for (const Stage& stage : stages) {
            reused.Build(stage.from, stage.bombs, stage.centre, stage.radius);
            RouteMap fresh;
            fresh.Build(stage.from, stage.bombs, stage.centre, stage.radius);
            const std::vector<Vector2> spots = SpotsAround(stage);
            // The largest size_t is cut down to the number of spots here, so the second pass asks
            // about the whole list.
            for (size_t i = 0; i < std::min(asked, spots.size()); ++i) {
                const Vector2 to = spots[i];
                // Compared without a tolerance: a rebuilt map has to give the very same float,
                // negative where there is no way.
                ASSERT_EQ(reused.DistanceTo(to), fresh.DistanceTo(to))
                    << stage.name << ", to " << to.x << ", " << to.y;
                const Vector2 waypoint = reused.Waypoint(to, stage.from);
                EXPECT_EQ(waypoint, fresh.Waypoint(to, stage.from))
                    << stage.name << ", to " << to.x << ", " << to.y;
            }
        }
    }
}

TEST(RouteMapTest, NoWayIsShorterThanItsLeastDistance) {
    const std::vector<BombSite> wall{{{-1.7f, 0}, 0.4f}, {{0, 0}, 0.4f}, {{2.6f, 0.3f}, 0.5f}};
    for (const std::vector<BombSite>& bombs : {std::vector<BombSite>{}, wall}) {
        for (const Vector2 from : {Vector2{0, -3}, Vector2{1.05f, -3.95f}, Vector2{-2.9f, 2.3f}}) {
            RouteMap routes;
            routes.Build(from, bombs, Layout::kStageCenter, Layout::kHoleMoveRadius);
            for (const Vector2 to : SpotsAround({"", from, bombs})) {
                // A negative distance means that no way was found, and then there is nothing to
                // hold the lower bound against.
                if (const float distance = routes.DistanceTo(to); distance >= 0.0f) {
                    EXPECT_LE(routes.LeastDistanceTo(to), distance) << "to " << to.x << ", " << to.y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace rules
