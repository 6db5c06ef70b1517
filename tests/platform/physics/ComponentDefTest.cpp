/*
 * Checks that the settings in RigidBodyDef and ColliderDef reach the components built from them,
 * and what happens to bad ones. Components are added to fresh probe objects and read back through
 * their getters, with no physics step run. Bad masses, sizes and centres are logged and replaced
 * by the default, while drags and friction outside the range are clamped to its nearest end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class ComponentDefTest : public testsupport::EngineTest {
protected:
    // Makes a new object at each call, so components under test do not share one, though the
    // objects all have the same name.
    SceneObject& Probe() { return scene().CreateObject("Probe"); }
};

TEST_F(ComponentDefTest, DefinitionsSetEveryRigidBodyAndColliderSetting) {
    const RigidBody& body = Probe().AddComponent<RigidBody>(RigidBodyDef{.mass = 2.5f,
                                                                         .drag = 0.3f,
                                                                         .angularDrag = 0.4f,
                                                                         .friction = 0.2f,
                                                                         .useGravity = false,
                                                                         .kinematic = true,
                                                                         .startsAsleep = true});
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.3f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.4f);
    EXPECT_FLOAT_EQ(body.Friction(), 0.2f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_TRUE(body.StartsAsleep());

    // One ColliderDef type serves all four collider shapes; each test value here is given only
    // where the shape has a getter for it.
    const BoxCollider& box = Probe().AddComponent<BoxCollider>(
        ColliderDef{.size = {1, 2, 3}, .center = {0, 0.5f, 0}, .trigger = true, .reportsCollisions = true});
    EXPECT_EQ(box.Size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(box.Center(), (Vector3{0, 0.5f, 0}));
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_TRUE(box.ReportsCollisions());

    const SphereCollider& ball = Probe().AddComponent<SphereCollider>(ColliderDef{.radius = 0.25f});
    EXPECT_FLOAT_EQ(ball.Radius(), 0.25f);
    // Neither flag was named in the definition, so this pins both defaults to off.
    EXPECT_FALSE(ball.IsTrigger());
    EXPECT_FALSE(ball.ReportsCollisions());

    const CapsuleCollider& pill = Probe().AddComponent<CapsuleCollider>(
        ColliderDef{.radius = 0.2f, .height = 1.5f, .direction = Axis::X});
    // Capsule and cylinder take the same radius, height and direction, so the kind is what tells
    // the two shapes apart.
    EXPECT_EQ(pill.Shape().kind, ColliderShape::Kind::Capsule);
    EXPECT_FLOAT_EQ(pill.Radius(), 0.2f);
    EXPECT_FLOAT_EQ(pill.Height(), 1.5f);
    EXPECT_EQ(pill.Direction(), Axis::X);

    const CylinderCollider& can = Probe().AddComponent<CylinderCollider>(
        ColliderDef{.radius = 0.3f, .height = 0.8f, .direction = Axis::Z, .trigger = true});
    EXPECT_EQ(can.Shape().kind, ColliderShape::Kind::Cylinder);
    EXPECT_FLOAT_EQ(can.Radius(), 0.3f);
    EXPECT_FLOAT_EQ(can.Height(), 0.8f);
    EXPECT_EQ(can.Direction(), Axis::Z);
    EXPECT_TRUE(can.IsTrigger());
}

// One bad definition with the outcome expected of it. The component type differs from case to
// case, so adding it and reading it back are wrapped together in a function that yields a bool.
struct BadDefCase {
    const char* what;
    // Adds the component made from the bad definition; whether the value it got is still the default.
    std::function<bool(SceneObject&)> keepsTheDefault;
    // The component is on no object yet while its definition is applied: the line names none.
    const char* logLine;
};

TEST_F(ComponentDefTest, BadValueInADefinitionIsLoggedAndTheDefaultKept) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const BadDefCase cases[] = {
        {"mass",
         [](SceneObject& o) {
             // Unlike the setter on a live body, there is no earlier mass to keep here, so the
             // default is what remains.
             return o.AddComponent<RigidBody>(RigidBodyDef{.mass = -1.0f}).Mass() == RigidBody::kDefaultMass;
         },
         "rigid body: mass must be a positive finite number, not -1"},
        {"box size",
         [](SceneObject& o) {
             // Only y is bad, and the log line names that axis. Zero counts as bad because a size
             // must be greater than zero.
             return o.AddComponent<BoxCollider>(ColliderDef{.size = {1, 0, 1}}).Size() == Vector3::One();
         },
         "collider: size.y must be a positive finite number, not 0"},
        {"sphere radius",
         [](SceneObject& o) {
             // The expected value is read from an empty definition, so the test still holds if the
             // default radius changes.
             return o.AddComponent<SphereCollider>(ColliderDef{.radius = -0.5f}).Radius() ==
                    ColliderDef{}.radius;
         },
         "collider: radius must be a positive finite number, not -0.5"},
        {"capsule height",
         [](SceneObject& o) {
             // Infinity passes a plain greater-than-zero test, so this case needs the check for
             // finite values.
             return o.AddComponent<CapsuleCollider>(ColliderDef{.height = kInfinity}).Height() ==
                    ColliderDef{}.height;
         },
         "collider: height must be a positive finite number, not inf"},
        {"cylinder radius",
         [](SceneObject& o) {
             return o.AddComponent<CylinderCollider>(ColliderDef{.radius = 0.0f}).Radius() ==
                    ColliderDef{}.radius;
         },
         "collider: radius must be a positive finite number, not 0"},
        {"centre",
         [](SceneObject& o) {
             // A NaN that slipped through would compare unequal even to itself, so equality with
             // zero proves it was dropped. A centre may hold zeros or negative numbers, hence its
             // own message without the word positive.
             return o.AddComponent<BoxCollider>(ColliderDef{.center = {0, kNaN, 0}}).Center() ==
                    Vector3::Zero();
         },
         "collider: the centre must be finite"},
    };
    for (const BadDefCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        // This call adds the component and so writes the log line; it has to come before the
        // search of the log below.
        EXPECT_TRUE(bad.keepsTheDefault(Probe()));
        // The log gathers lines from all cases. The two radius cases use different bad values,
        // -0.5 and 0, so one's line cannot pass for the other's.
        EXPECT_TRUE(log->Contains(bad.logLine));
    }
}

TEST_F(ComponentDefTest, DragsAndFrictionOutsideZeroToOneAreClamped) {
    // Values above the range end at exactly 1: 2, 1.5 and 3 all give the same result, so exact
    // comparison is fine.
    const RigidBody& high =
        Probe().AddComponent<RigidBody>(RigidBodyDef{.drag = 2.0f, .angularDrag = 1.5f, .friction = 3.0f});
    EXPECT_EQ(high.Drag(), 1.0f);
    EXPECT_EQ(high.AngularDrag(), 1.0f);
    EXPECT_EQ(high.Friction(), 1.0f);

    // The lower end works the same way: -1, -0.5 and -2 become 0. They do not fall back to a
    // default as a bad mass does.
    const RigidBody& low =
        Probe().AddComponent<RigidBody>(RigidBodyDef{.drag = -1.0f, .angularDrag = -0.5f, .friction = -2.0f});
    EXPECT_EQ(low.Drag(), 0.0f);
    EXPECT_EQ(low.AngularDrag(), 0.0f);
    EXPECT_EQ(low.Friction(), 0.0f);
}

}  // namespace
}  // namespace engine
