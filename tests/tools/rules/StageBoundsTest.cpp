/*
 * Checks the geometry rules for placing objects on a stage, using boxes of known size: overlap,
 * width seen from above, the play area's rim, room around the hole's start and resting on a
 * surface. Most rules take the Bounds that Box builds, while MouthWidth takes the corners
 * themselves.
 */
#include "tools/rules/StageBounds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

#include "gameplay/StageLayout.h"

namespace rules {
namespace {

using engine::Vector3;
namespace Layout = KaloGame::StageLayout;

Bounds Box(Vector3 center, Vector3 size) {
    return StageBounds::BoundsOf(StageBounds::BoxCorners(center, size));
}

struct PairCase {
    std::string_view what;
    Bounds a;
    Bounds b;
    bool overlap;
};

TEST(StageBoundsTest, ObjectsOverlapOnlyWhenTheySinkIntoEachOtherBeyondTheTolerance) {
    // Two unit boxes touch when their centres are 1 apart. At 0.995 they sink in by 0.005, which
    // the tolerance forgives; at 0.95 they sink in by 0.05, which it doesn't.
    const PairCase cases[] = {
        {"side by side with a gap", Box({0, 0.5f, 0}, {1, 1, 1}), Box({1.1f, 0.5f, 0}, {1, 1, 1}), false},
        {"faces touching", Box({0, 0.5f, 0}, {1, 1, 1}), Box({1, 0.5f, 0}, {1, 1, 1}), false},
        {"stacked", Box({0, 0.5f, 0}, {1, 1, 1}), Box({0, 1.5f, 0}, {1, 1, 1}), false},
        {"within the tolerance", Box({0, 0.5f, 0}, {1, 1, 1}), Box({0.995f, 0.5f, 0}, {1, 1, 1}), false},
        {"sunk in by 5 cm", Box({0, 0.5f, 0}, {1, 1, 1}), Box({0.95f, 0.5f, 0}, {1, 1, 1}), true},
        {"one inside the other", Box({0, 0.5f, 0}, {1, 1, 1}), Box({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}), true},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(StageBounds::Overlap(c.a, c.b), c.overlap) << c.what;
        // Asked the other way round as well, since the answer must not depend on the order of the
        // pair.
        EXPECT_EQ(StageBounds::Overlap(c.b, c.a), c.overlap) << c.what;
    }
}

TEST(StageBoundsTest, MouthWidthIsTheWidestSpanSeenFromAbove) {
    // A 1 by 1 footprint measures sqrt(2) from corner to corner, wherever the box stands.
    const auto upright = StageBounds::BoxCorners({3, 0.5f, 1}, {1, 1, 1});
    EXPECT_NEAR(StageBounds::MouthWidth(upright), std::sqrt(2.0f), 1e-5f);
    // Turning about the vertical axis changes nothing; a tall box is no wider.
    const auto turned = StageBounds::BoxCorners({0, 0.5f, 0}, {1, 1, 1}, engine::Quaternion::Euler(0, 30, 0));
    EXPECT_NEAR(StageBounds::MouthWidth(turned), std::sqrt(2.0f), 1e-5f);
    // The 0.6 by 0.8 footprint has a diagonal of 1.0; the height of 4 must not count.
    const auto tall = StageBounds::BoxCorners({0, 2, 0}, {0.6f, 4, 0.8f});
    EXPECT_NEAR(StageBounds::MouthWidth(tall), 1.0f, 1e-5f);
    // Tipped over, its height shows from above.
    const auto tipped =
        StageBounds::BoxCorners({0, 0.5f, 0}, {0.6f, 4, 0.8f}, engine::Quaternion::Euler(90, 0, 0));
    // The side of 4 now lies flat beside the 0.6 one: sqrt(16 + 0.36) is about 4.04.
    EXPECT_GT(StageBounds::MouthWidth(tipped), 4.0f);
}

TEST(StageBoundsTest, ShapesFitTheMouthUpToItsDiameterLessTheMargin) {
    EXPECT_TRUE(StageBounds::FitsHoleMouth(Layout::kMouthFitWidth));
    EXPECT_FALSE(StageBounds::FitsHoleMouth(Layout::kMouthFitWidth + 0.01f));
    EXPECT_FALSE(StageBounds::FitsHoleMouth(2.0f * Layout::kHoleMouthRadius));
    // A cube 1.2 on a side is about 1.70 across.
    EXPECT_TRUE(StageBounds::FitsHoleMouth(std::sqrt(2.0f) * 1.2f));
}

struct PlaceCase {
    std::string_view what;
    Bounds bounds;
    bool inside;
    bool clear;
};

TEST(StageBoundsTest, PlayAreaAndHoleStartClearanceAreJudgedByTheWholeFootprint) {
    // The case at {3.1, 3.1} has its centre 4.38 from the middle but its outer corner {3.6, 3.6}
    // 5.09 away, so it is the corner that puts it outside. Near the start, a footprint from z
    // -4.05 to -3.55 is too close, and one that stops at -3.35 is clear.
    const PlaceCase cases[] = {
        {"at the centre", Box({0, 0.5f, 0}, {1, 1, 1}), true, true},
        {"edge on the rim", Box({4.1f, 0.5f, 0}, {1, 1, 1}), false, true},
        {"inside the rim", Box({3.9f, 0.5f, 0}, {0.4f, 0.4f, 0.4f}), true, true},
        {"corner past the rim", Box({3.1f, 0.5f, 3.1f}, {1, 1, 1}), false, true},
        {"next to the hole's start", Box({0, 0.5f, -3.8f}, {0.5f, 1, 0.5f}), true, false},
        {"just clear of the hole's start", Box({0, 0.5f, -3.1f}, {0.5f, 1, 0.5f}), true, true},
        {"beside the hole's start", Box({1.4f, 0.5f, -4.0f}, {0.4f, 1, 0.4f}), true, false},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(StageBounds::InsidePlayArea(c.bounds), c.inside) << c.what;
        EXPECT_EQ(StageBounds::ClearOfHoleStart(c.bounds), c.clear) << c.what;
    }
}

TEST(StageBoundsTest, ObjectRestsOnTheFloorOrOnTheTopOfAnotherItShares) {
    const Bounds lower = Box({0, 0.5f, 0}, {1, 1, 1});
    EXPECT_TRUE(StageBounds::RestsOnFloor(lower));
    EXPECT_FALSE(StageBounds::RestsOnFloor(Box({0, 0.6f, 0}, {1, 1, 1})));
    // Its underside is at 1.25 - 0.25 = 1, the top of the lower box; at 1.4 it hangs 0.15 above.
    EXPECT_TRUE(StageBounds::RestsOn(Box({0.2f, 1.25f, 0}, {0.5f, 0.5f, 0.5f}), lower));
    EXPECT_FALSE(StageBounds::RestsOn(Box({0.2f, 1.4f, 0}, {0.5f, 0.5f, 0.5f}), lower));
    // At the right height, but beside it rather than on it.
    EXPECT_FALSE(StageBounds::RestsOn(Box({1.5f, 1.25f, 0}, {0.5f, 0.5f, 0.5f}), lower));
}

}  // namespace
}  // namespace rules
