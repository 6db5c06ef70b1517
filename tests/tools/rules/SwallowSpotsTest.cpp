/*
 * Tests how routes across the stage and the spots for swallowing a cube work together. A RouteMap
 * is built from the hole's position and the bombs; ClearSpots lists places for one cube, and the
 * map then tells which can be reached and how far off they are. FindSpot, FindPullSpot and
 * AllCanBeSwallowed are checked on small layouts, and NearestSpot against a plain search through
 * the list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "gameplay/StageLayout.h"
#include "tools/rules/BombSite.h"
#include "tools/rules/RouteMap.h"
#include "tools/rules/SwallowSpots.h"

namespace rules {
namespace {

using engine::Vector2;
namespace Layout = KaloGame::StageLayout;

// The stage is searched as a plane seen from above, so the hole's x and z become x and y here.
constexpr Vector2 kStart{Layout::kHoleStart.x, Layout::kHoleStart.z};
constexpr float kCubeHalf = 0.25f;

// Callers pass {bomb} as a temporary and go on asking the map after it is gone, so the map has to
// answer without the vector.
RouteMap RoutesFrom(Vector2 from, const std::vector<BombSite>& bombs) {
    RouteMap routes;
    routes.Build(from, bombs, Layout::kStageCenter, Layout::kHoleMoveRadius);
    return routes;
}

TEST(RouteMapTest, GoesStraightOnAnOpenStageAndRoundABombInTheWay) {
    const Vector2 from{0, -3};
    const Vector2 to{0, 3};
    EXPECT_NEAR(RoutesFrom(from, {}).DistanceTo(to), 6.0f, 0.3f);

    const BombSite bomb{{0, 0}, 0.4f};
    // Straight up to the circle and half round it is the yardstick below; tangents make the
    // shortest way a little shorter, which the 0.9 on the arc leaves room for.
    const RouteMap routes = RoutesFrom(from, {bomb});
    // At least half the way round the keep-away circle instead of through it.
    EXPECT_GT(routes.DistanceTo(to), 2.0f * (3.0f - KeepAway(bomb)) + 3.14f * KeepAway(bomb) * 0.9f);
    // A negative distance stands for a place that can't be reached.
    EXPECT_LT(routes.DistanceTo({0, 0}), 0.0f) << "the bomb's own spot is out of bounds";
    EXPECT_LT(routes.DistanceTo({0, 6}), 0.0f) << "outside the hole's circle";
}

TEST(RouteMapTest, WaypointsLeadToTheEndRoundTheBombsFromWhereverOnTheWay) {
    const BombSite bomb{{0, 0}, 0.4f};
    const Vector2 origin{0, -3};
    const Vector2 end{0, 3};
    const RouteMap routes = RoutesFrom(origin, {bomb});
    Vector2 at = origin;
    int steps = 0;
    // The map stays as built from the origin while the position moves on. The cap of 100 steps
    // ends the loop if the way stalls, and the check after it then fails.
    for (; steps < 100 && Vector2::Distance(at, end) > 1e-3f; ++steps) {
        // Part of the way at a time, as the hole moves between two searches.
        const Vector2 waypoint = routes.Waypoint(end, at);
        at = at + (waypoint - at) * 0.5f;
        // Straight between waypoints a few cells apart, it may cut a keep-away circle's edge by a chord.
        EXPECT_GT(BombClearance(at, std::vector<BombSite>{bomb}), -0.05f) << "step " << steps;
        // Halving the gap would creep up on the end without landing on it, so the last stretch is
        // taken at once.
        if (Vector2::Distance(waypoint, end) < 1e-3f) {
            at = end;
        }
    }
    EXPECT_LT(Vector2::Distance(at, end), 1e-3f) << "after " << steps << " steps";
}

TEST(RouteMapTest, AHoleThatStartsNextToABombMayStillBackAway) {
    const BombSite bomb{{0, -3.5f}, 0.4f};
    // The case needs a start that lies within the bomb's keep-away circle; from a clear start it
    // would prove nothing.
    ASSERT_LT(BombClearance(kStart, std::vector<BombSite>{bomb}), 0.0f);
    EXPECT_GT(RoutesFrom(kStart, {bomb}).DistanceTo({3, 0}), 0.0f);
}

TEST(SwallowSpotsTest, SpotsAreTheCubeItselfWhenClearElseBesideItOnTheFarSideOfTheBomb) {
    const Vector2 cube{0, 1};
    const std::vector<BombSite> none;
    const auto open = SwallowSpots::FindSpot(cube, kCubeHalf, none, RoutesFrom(kStart, none));
    ASSERT_TRUE(open);
    EXPECT_LT(Vector2::Distance(*open, cube), 1e-5f);

    const std::vector<BombSite> bombs{{{0, 2}, 0.4f}};
    const auto beside = SwallowSpots::FindSpot(cube, kCubeHalf, bombs, RoutesFrom(kStart, bombs));
    ASSERT_TRUE(beside);
    EXPECT_GT(BombClearance(*beside, bombs), 0.0f);
    // Close enough for the cube to overlap the mouth.
    EXPECT_LT(Vector2::Distance(*beside, cube), Layout::kHoleMouthRadius + kCubeHalf);
    EXPECT_LT(beside->y, cube.y) << "from the side away from the bomb";
}

TEST(SwallowSpotsTest, ACubeRingedByBombsOrBehindAWallOfThemCannotBeSwallowed) {
    const SwallowSpots::CubeSite cube{{0, 0}, kCubeHalf};
    // The three bombs are spaced evenly, about 1.1 from the cube and 1.9 from one another.
    const std::vector<BombSite> ring{{{0, 1.1f}, 0.35f}, {{0.95f, -0.55f}, 0.35f}, {{-0.95f, -0.55f}, 0.35f}};
    EXPECT_FALSE(SwallowSpots::AllCanBeSwallowed(std::vector{cube}, ring));

    // Far from the cube, but together with the circle's edge they shut the hole in at its start.
    const std::vector<BombSite> wall{{{-1.7f, -3.6f}, 0.4f}, {{1.7f, -3.6f}, 0.4f}};
    EXPECT_FALSE(SwallowSpots::AllCanBeSwallowed(std::vector{cube}, wall));
    // With one of the two taken away the cube can be had, so it is the pair that blocks.
    EXPECT_TRUE(SwallowSpots::AllCanBeSwallowed(std::vector{cube}, std::vector{wall.front()}));
}

TEST(SwallowSpotsTest, ACubeNoSpotOverTheMouthTakesAloneHasASpotFromWhichTheMagnetPullsItIn) {
    // Between two bombs 0.9 off either side, given as little room as the autopilot gives bombs held still.
    const Vector2 cube{0, 1};
    const std::vector<BombSite> bombs{{{0, 1.9f}, 0.05f}, {{0, 0.1f}, 0.05f}};
    const RouteMap routes = RoutesFrom(kStart, bombs);
    EXPECT_FALSE(SwallowSpots::FindSpot(cube, kCubeHalf, bombs, routes));

    const auto pull = SwallowSpots::FindPullSpot(cube, kCubeHalf, bombs, routes);
    ASSERT_TRUE(pull);
    EXPECT_GT(BombClearance(*pull, bombs), 0.0f);
    const float off = Vector2::Distance(*pull, cube);
    // Nearer than this, the cube would overlap the mouth enough to be taken without the magnet.
    EXPECT_GE(off, Layout::kHoleMouthRadius + kCubeHalf - SwallowSpots::kSwallowOverlap)
        << "not over the mouth";
    EXPECT_LT(off, Layout::kMagnetRadius + kCubeHalf) << "within the magnet's reach";
}

// The spot a search of every choice finds: the cube's own place when reached, else the first of the
// nearest.
std::optional<SwallowSpots::Spot> NearestBySearchingAll(const SwallowSpots::SpotChoices& choices,
                                                        const RouteMap& routes) {
    std::optional<SwallowSpots::Spot> best;
    for (size_t i = 0; i < choices.spots.size(); ++i) {
        const float distance = routes.DistanceTo(choices.spots[i]);
        // Strictly less, so the earlier of two equally near spots stays. Negative distances are
        // passed over.
        if (distance >= 0.0f && (!best || distance < best->distance)) {
            best = SwallowSpots::Spot{choices.spots[i], distance};
        }
        // A reachable first choice over the cube wins at once, even if a later spot is nearer. If
        // it can't be reached, best is still empty and the search goes on.
        if (best && i == 0 && choices.overCube) {
            break;
        }
    }
    return best;
}

TEST(SwallowSpotsTest, TheNearestSpotIsTheOneASearchOfEveryChoiceFinds) {
    const std::vector<std::vector<BombSite>> stages{
        {},
        {{{0, 2}, 0.4f}},
        {{{0, 1.1f}, 0.35f}, {{0.95f, -0.55f}, 0.35f}, {{-0.95f, -0.55f}, 0.35f}},
        {{{-1.7f, -3.6f}, 0.4f}, {{1.7f, -3.6f}, 0.4f}, {{0.8f, 0.2f}, 0.3f}},
    };
    const Vector2 cubes[] = {{0, 1}, {0, 0}, {2.5f, 0.5f}, {-1, -2}};
    int found = 0;
    for (const std::vector<BombSite>& bombs : stages) {
        // Seven values each way give 49 starts; with 4 stages, 4 cubes and 2 takes that makes 1568
        // comparisons.
        for (float y = -4.5f; y <= 4.5f; y += 1.5f) {
            for (float x = -4.5f; x <= 4.5f; x += 1.5f) {
                const RouteMap routes = RoutesFrom({x, y}, bombs);
                for (const Vector2 cube : cubes) {
                    for (const SwallowSpots::Take take :
                         {SwallowSpots::Take::Mouth, SwallowSpots::Take::Magnet}) {
                        const SwallowSpots::SpotChoices choices =
                            SwallowSpots::ClearSpots(cube, kCubeHalf, bombs, take);
                        const auto nearest = SwallowSpots::NearestSpot(choices, routes);
                        const auto searched = NearestBySearchingAll(choices, routes);
                        ASSERT_EQ(nearest.has_value(), searched.has_value()) << "from " << x << ", " << y;
                        if (nearest) {
                            EXPECT_EQ(nearest->at, searched->at) << "from " << x << ", " << y;
                            EXPECT_EQ(nearest->distance, searched->distance) << "from " << x << ", " << y;
                            ++found;
                        }
                    }
                }
            }
        }
    }
    // Two empty answers also agree, so the count keeps the test from passing on those alone.
    EXPECT_GT(found, 100) << "most cubes have a spot";
}

}  // namespace
}  // namespace rules
