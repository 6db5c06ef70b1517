/*
 * Compares the answers of SwallowSpotCache with spots worked out anew by SwallowSpots::ClearSpots.
 * One test changes a single slot's cube, bombs or take step by step; the other alternates between
 * two slots. Every answer must equal the new one, whether the cache kept it or not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/rules/BombSite.h"
#include "tools/rules/SwallowSpotCache.h"
#include "tools/rules/SwallowSpots.h"

namespace rules {
namespace {

using engine::Vector2;
using SwallowSpots::Take;

struct Step {
    const char* what;
    Vector2 cube;
    float halfWidth;
    std::vector<BombSite> bombs;
    Take take;
    bool spotsChange;  // from the step before
};

TEST(SwallowSpotCacheTest, KeepsACubesSpotsUntilTheCubeOrABombNearItMoves) {
    const BombSite far{{-4, -3}, 0.4f};
    // The steps run in order on slot 0, and each differs from the one before in one thing or in
    // nothing.
    const std::vector<Step> steps{
        {"a cube with a bomb beside it", {0, 1}, 0.25f, {{{0, 2}, 0.4f}, far}, Take::Mouth, true},
        {"nothing moved", {0, 1}, 0.25f, {{{0, 2}, 0.4f}, far}, Take::Mouth, false},
        {"the cube moved", {0.3f, 1}, 0.25f, {{{0, 2}, 0.4f}, far}, Take::Mouth, true},
        {"the bomb beside it moved", {0.3f, 1}, 0.25f, {{{0.5f, 2}, 0.4f}, far}, Take::Mouth, true},
        {"the far bomb moved", {0.3f, 1}, 0.25f, {{{0.5f, 2}, 0.4f}, {{-4, -2}, 0.4f}}, Take::Mouth, false},
        {"the bomb beside it went", {0.3f, 1}, 0.25f, {far}, Take::Mouth, true},
        {"a bomb came next to it", {0.3f, 1}, 0.25f, {far, {{1.3f, 1}, 0.4f}}, Take::Mouth, true},
        {"the bomb grew its room", {0.3f, 1}, 0.25f, {far, {{1.3f, 1}, 0.6f}}, Take::Mouth, true},
        {"pulled in by the magnet", {0.3f, 1}, 0.25f, {far, {{1.3f, 1}, 0.6f}}, Take::Magnet, true},
        {"a wider cube", {0.3f, 1}, 0.4f, {far, {{1.3f, 1}, 0.6f}}, Take::Magnet, true},
    };
    SwallowSpotCache cache;
    SwallowSpots::SpotChoices before;
    for (const Step& step : steps) {
        const SwallowSpots::SpotChoices& kept =
            cache.ClearSpots(0, step.cube, step.halfWidth, step.bombs, step.take);
        const SwallowSpots::SpotChoices fresh =
            SwallowSpots::ClearSpots(step.cube, step.halfWidth, step.bombs, step.take);
        EXPECT_EQ(kept.spots, fresh.spots) << step.what;
        EXPECT_EQ(kept.overCube, fresh.overCube) << step.what;
        // This checks the table itself: two fresh answers are compared, not the cached one, so a
        // step marked as unchanged really leaves the spots alone. The first step is compared with
        // default-made choices.
        EXPECT_EQ(fresh.spots != before.spots, step.spotsChange) << step.what;
        before = fresh;
    }
}

TEST(SwallowSpotCacheTest, KeepsEachSlotsCubeApart) {
    const std::vector<BombSite> bombs{{{0, 2}, 0.4f}};
    SwallowSpotCache cache;
    const Vector2 cubes[] = {{0, 1}, {3, -1}};
    // The second round asks for slot 0 after slot 1 has been filled, so a slot that took over the
    // other's spots would answer for the wrong cube.
    for (int round = 0; round < 2; ++round) {
        for (size_t slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(cache.ClearSpots(slot, cubes[slot], 0.25f, bombs, Take::Mouth).spots,
                      SwallowSpots::ClearSpots(cubes[slot], 0.25f, bombs, Take::Mouth).spots)
                << "slot " << slot << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace rules
