/*
 * Checks the rotation arithmetic on its own and then the transforms of objects in a scene. The
 * transform tests set a pose through local or world setters and read it back through the other
 * side, so both directions of the conversion are covered. Reparenting is checked for its effect on
 * pose, parent links and active state.
 */
#include <gtest/gtest.h>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    // Several angle triples describe one rotation: (10, 200, 300) is also (170, 20, 120). The
    // cases keep x from 0 to below 90 and y and z from 0 to below 360, where the same triple has
    // to come back.
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 300}, {80, 10, 20}};
    for (const Vector3& angles : cases) {
        ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles);
    }
}

// The first two checks turn about one axis each and settle just the directions. The last depends
// on the order: roll takes right to up, which yaw leaves alone, whereas yaw first would give back.
TEST(MathTest, EulerRotatesAroundZThenXThenY) {
    // 90 about Y turns forward into right; 90 about X turns up into forward.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Up(), Vector3::Forward());
    // Z is applied first: roll then yaw.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::Right(), Vector3::Up());
}

TEST(MathTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    // Opposite vectors have a zero cross product and so yield no rotation axis; they are tried
    // along x and y. The last pair is not of unit length, hence the normalizing below.
    const Vector3 cases[][2] = {{{1, 0, 0}, {0, 0, 1}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{0, 1, 0}, {0, -1, 0}},
                                {{1, 0, 0}, {1, 0, 0}},
                                {{1, 2, 3}, {-3, 0.5f, 2}}};
    for (const auto& c : cases) {
        ExpectNear(Quaternion::FromToRotation(c[0], c[1]) * c[0].Normalized(), c[1].Normalized());
    }
}

class TransformTest : public testsupport::EngineTest {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).GetTransform();
    }
};

TEST_F(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
    Transform& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    // From the inside out: (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and
    // moved to (12, 0, 0).
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), Vector3::Right());
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});

    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), which the yaw leaves alone
    // and the scale halves.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
}

TEST_F(TransformTest, TranslateMovesAlongLocalOrWorldAxes) {
    Transform& t = Make("t");
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});
    ExpectNear(t.Position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Transform::Space::World);
    ExpectNear(t.Position(), {1, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
    Transform& a = Make("a");
    a.SetPosition({5, 0, 0});
    Transform& b = Make("b");
    b.SetPosition({1, 1, 1});
    b.SetParent(&a);
    ExpectNear(b.Position(), {1, 1, 1});
    ExpectNear(b.LocalPosition(), {-4, 1, 1});
    EXPECT_EQ(a.ChildCount(), 1);
    EXPECT_EQ(a.GetChild(0), &b);

    Transform& c = Make("c");
    c.SetLocalPosition({1, 0, 0});
    c.SetParent(&a, false);
    ExpectNear(c.Position(), {6, 0, 0});

    // A cycle is refused.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(log->Contains("cannot become a child"));
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivatesInHierarchy) {
    Transform& parent = Make("parent");
    parent.Object().SetActive(false);
    Transform& child = Make("child");
    child.SetParent(&parent);
    EXPECT_FALSE(child.Object().ActiveInHierarchy());
    // The child's own active flag was never changed, so leaving the inactive parent is enough to
    // make it active again.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.Object().ActiveInHierarchy());
}

}  // namespace
