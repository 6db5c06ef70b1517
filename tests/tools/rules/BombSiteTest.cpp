/*
 * Checks how a bomb's box is reduced to a circle on the floor: the x and z of its centre, and half
 * the larger of its x and z sizes. A table covers the arithmetic, and an engine scene then shows
 * that planned numbers, a transform and a collider lead to the same circle.
 */
#include "tools/rules/BombSite.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "tools/rules/ColliderGeometry.h"

namespace rules {
namespace {

using engine::Vector2;
using engine::Vector3;

struct FootprintCase {
    std::string_view what;
    Vector3 centre;
    Vector3 size;
    BombSite expected;
};

TEST(BombSiteTest, FootprintIsTheMiddleSeenFromAboveAndHalfTheLargerOfTheFloorSpans) {
    // The height y plays no part: in the last case it is 3, but the radius is 0.8 / 2 = 0.4. The
    // second case takes its 0.4 from z, so neither floor axis is favoured.
    const FootprintCase cases[] = {
        {"a ball", {-0.66f, 0.39f, -0.86f}, {0.78f, 0.78f, 0.78f}, {{-0.66f, -0.86f}, 0.39f}},
        {"wider along z", {1, 0, 2}, {0.6f, 0.9f, 0.8f}, {{1, 2}, 0.4f}},
        {"wider along x, its height left out", {0, 5, 0}, {0.8f, 3, 0.6f}, {{0, 0}, 0.4f}},
    };
    for (const FootprintCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BombSite site = BombFootprint(c.centre, c.size);
        EXPECT_EQ(site.centre, c.expected.centre);
        EXPECT_FLOAT_EQ(site.radius, c.expected.radius);
    }
}

class BombSiteOfABallTest : public testsupport::EngineTest {};

TEST_F(BombSiteOfABallTest, ItsColliderItsTransformAndItsPlanGiveOneSite) {
    // A bomb as the level content makes it: a ball collider one unit across, scaled to the bomb's size.
    const Vector3 centre{-0.66f, 0.39f, -0.86f};
    const float size = 0.78f;
    engine::SceneObject& bomb = scene().CreateObject("Bomb_1");
    bomb.GetTransform().SetPosition(centre);
    bomb.GetTransform().SetLocalScale(Vector3::One() * size);
    // Taken after the position and scale are set, so that the bounds are those of the placed ball:
    // one unit across times 0.78 gives a radius of 0.39.
    const Bounds bounds = WorldGeometry(bomb.AddComponent<engine::SphereCollider>()).bounds;

    const BombSite fromPlan = BombFootprint(centre, Vector3::One() * size);
    const BombSite fromTransform =
        BombFootprint(bomb.GetTransform().Position(), bomb.GetTransform().LossyScale());
    const BombSite fromCollider = BombFootprint(bounds.Centre(), bounds.Size());
    // Compared exactly, since the same centre and scale reach BombFootprint by both ways.
    EXPECT_EQ(fromTransform.centre, fromPlan.centre);
    EXPECT_EQ(fromTransform.radius, fromPlan.radius);
    // The collider's bounds are worked out in world space, a rounding away.
    EXPECT_LT(Vector2::Distance(fromCollider.centre, fromPlan.centre), 1e-6f);
    EXPECT_NEAR(fromCollider.radius, fromPlan.radius, 1e-6f);
}

}  // namespace
}  // namespace rules
