/*
 * Checks that physics components can be built from JSON templates with the right settings,
 * defaults and errors. The fixture registers the component types with the engine, and Copy parses
 * a text and instantiates it, so each test covers the way from JSON to live component. Two kinds
 * of bad input are kept apart: a value of the wrong JSON shape fails the whole copy with an error,
 * while a well-formed but impossible number is logged and the default stays.
 */
#include "platform/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// The root and its first three children set values that mostly differ from the defaults, so a
// setting that was not read shows up. The child named Plain gives types only, for the test of the
// defaults.
constexpr std::string_view kEverySetting = R"({
  "components": [
    {"type": "RigidBody", "mass": 2.5, "drag": 0.3, "angularDrag": 0.4, "friction": 0.2, "startAsleep": true, "useGravity": false, "kinematic": true},
    {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 0.5, 0], "trigger": true, "reportsCollisions": true}
  ],
  "children": [
    {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.25, "center": [1, 0, 0]}]},
    {"name": "Pill", "components": [
      {"type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "direction": "X"}]},
    {"name": "Can", "components": [{"type": "CylinderCollider", "radius": 0.3, "height": 0.8, "direction": "Z"}]},
    {"name": "Plain", "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "CapsuleCollider"}]}
  ]
})";

class PhysicsComponentsTest : public testsupport::EngineTest {
protected:
    // Has to come before any Copy, because the templates refer to the components by their type
    // names.
    PhysicsComponentsTest() { RegisterPhysicsComponents(engine->GetComponentRegistry()); }

    // The copy's root, or null with the error recorded as a test failure.
    SceneObject* Copy(std::string_view text, std::string* error = nullptr) {
        // The file name is made up and nothing is read from disk; it only has to turn up in error
        // messages.
        LoadResult<Template> parsed = Template::Parse(text, "Test/Physics.json");
        if (!parsed) {
            // A text that does not parse is a mistake in the test itself, so it is recorded here.
            // An instantiation that fails is left to the caller, who may expect it.
            ADD_FAILURE() << parsed.error;
            return nullptr;
        }
        InstantiateResult copy = engine->Instantiate(*parsed.asset);
        // The error is handed over whether or not the copy worked; a caller that passes null sees
        // only the returned object.
        if (error != nullptr) {
            *error = copy.error;
        }
        return copy.object;
    }

    static SceneObject& Child(SceneObject& root, std::string_view name) {
        // The result of Find is used unchecked, so the name must be that of an existing child.
        return root.GetTransform().Find(name)->Object();
    }
};

TEST_F(PhysicsComponentsTest, TemplatesSetEveryRigidBodyAndColliderSetting) {
    SceneObject* root = Copy(kEverySetting);
    ASSERT_NE(root, nullptr);

    const RigidBody& body = *root->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.3f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.4f);
    EXPECT_FLOAT_EQ(body.Friction(), 0.2f);
    EXPECT_TRUE(body.StartsAsleep());
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());

    const BoxCollider& box = *root->GetComponent<BoxCollider>();
    EXPECT_EQ(box.Size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(box.Center(), (Vector3{0, 0.5f, 0}));
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_TRUE(box.ReportsCollisions());

    const SphereCollider& ball = *Child(*root, "Ball").GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(ball.Radius(), 0.25f);
    EXPECT_EQ(ball.Center(), (Vector3{1, 0, 0}));
    // The ball's JSON has no trigger field, so this is the default, next to the box above that
    // sets it.
    EXPECT_FALSE(ball.IsTrigger());

    const CapsuleCollider& pill = *Child(*root, "Pill").GetComponent<CapsuleCollider>();
    // Capsule and cylinder take the same fields, so the kind is checked as well to tell the two
    // apart.
    EXPECT_EQ(pill.Shape().kind, ColliderShape::Kind::Capsule);
    EXPECT_FLOAT_EQ(pill.Radius(), 0.2f);
    EXPECT_FLOAT_EQ(pill.Height(), 1.5f);
    EXPECT_EQ(pill.Direction(), Axis::X);

    const CylinderCollider& can = *Child(*root, "Can").GetComponent<CylinderCollider>();
    EXPECT_EQ(can.Shape().kind, ColliderShape::Kind::Cylinder);
    EXPECT_FLOAT_EQ(can.Radius(), 0.3f);
    EXPECT_FLOAT_EQ(can.Height(), 0.8f);
    EXPECT_EQ(can.Direction(), Axis::Z);
}

TEST_F(PhysicsComponentsTest, FieldsLeftOutKeepTheComponentDefaults) {
    SceneObject* root = Copy(kEverySetting);
    ASSERT_NE(root, nullptr);
    // Its siblings from the same template set their own values, so this also shows that settings
    // do not leak from one component to another.
    SceneObject& plain = Child(*root, "Plain");

    const RigidBody& body = *plain.GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body.Mass(), RigidBody::kDefaultMass);
    EXPECT_FLOAT_EQ(body.Drag(), 0.0f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), RigidBody::kDefaultAngularDrag);
    EXPECT_TRUE(body.UseGravity());
    EXPECT_FALSE(body.IsKinematic());

    const BoxCollider& box = *plain.GetComponent<BoxCollider>();
    EXPECT_EQ(box.Size(), Vector3::One());
    EXPECT_EQ(box.Center(), Vector3::Zero());
    EXPECT_FALSE(box.IsTrigger());

    const CapsuleCollider& pill = *plain.GetComponent<CapsuleCollider>();
    // The expected sizes come from a default ColliderShape, so a new default there needs no change
    // here.
    EXPECT_FLOAT_EQ(pill.Radius(), ColliderShape{}.radius);
    EXPECT_FLOAT_EQ(pill.Height(), ColliderShape{}.height);
    EXPECT_EQ(pill.Direction(), Axis::Y);
}

// A component's JSON with one wrong field, and the parts that the error must contain.
struct BadField {
    std::string_view component;
    std::string_view pointer;  // what the error must name
    std::string_view value;
};

TEST_F(PhysicsComponentsTest, FieldOfTheWrongShapeFailsTheCopyNamingFileAndField) {
    // The cases cover text for a number, a number for a flag, two elements for a vector of three,
    // text for a flag and an unknown axis name. The pointer starts with /components/0 because each
    // component is alone in its list. The array is expected as [1,2] without the space of the
    // source, since the error prints the parsed value.
    const BadField cases[] = {
        {R"({"type": "RigidBody", "mass": "heavy"})", "/components/0/mass", "heavy"},
        {R"({"type": "RigidBody", "kinematic": 1})", "/components/0/kinematic", "1"},
        {R"({"type": "BoxCollider", "size": [1, 2]})", "/components/0/size", "[1,2]"},
        {R"({"type": "SphereCollider", "trigger": "yes"})", "/components/0/trigger", "yes"},
        {R"({"type": "CylinderCollider", "direction": "W"})", "/components/0/direction", "W"},
    };
    for (const BadField& bad : cases) {
        // Names the failing case in the output, as the checks below are the same for each.
        SCOPED_TRACE(bad.component);
        std::string error;
        const std::string text = R"({"components": [)" + std::string(bad.component) + "]}";
        // One bad field leaves no object at all, not an object lacking that component.
        EXPECT_EQ(Copy(text, &error), nullptr);
        EXPECT_NE(error.find("Test/Physics.json"), std::string::npos) << error;
        EXPECT_NE(error.find(bad.pointer), std::string::npos) << error;
        EXPECT_NE(error.find(bad.value), std::string::npos) << error;
    }
}

TEST_F(PhysicsComponentsTest, BadMassOrSizeIsLoggedAndTheDefaultKept) {
    // Both values have the right JSON type, so the copy must succeed. A mass of -1 and a box with
    // no height are turned down by value instead, and the fields keep what they had.
    SceneObject* root = Copy(R"({"name": "Crate", "components": [
        {"type": "RigidBody", "mass": -1}, {"type": "BoxCollider", "size": [1, 0, 1]}]})");
    ASSERT_NE(root, nullptr);

    EXPECT_FLOAT_EQ(root->GetComponent<RigidBody>()->Mass(), RigidBody::kDefaultMass);
    // The whole size is refused for its one zero, so x and z do not come from the JSON either;
    // they equal the default of 1 anyway.
    EXPECT_EQ(root->GetComponent<BoxCollider>()->Size(), Vector3::One());
    // The log has to name the object and the field, so that the bad template can be found.
    EXPECT_TRUE(log->Contains("Crate"));
    EXPECT_TRUE(log->Contains("mass"));
}

}  // namespace
}  // namespace engine
