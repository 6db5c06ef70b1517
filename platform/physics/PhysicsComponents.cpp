/*
 * Fills physics components from template fields and registers one reader per component type under
 * its template name. Readers go through the public setters, so the setters' own checks apply to
 * template values too. Each field's fallback is the component's current value, which leaves the
 * defaults defined in the component classes alone.
 */
#include "platform/physics/PhysicsComponents.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TemplateFields.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

// Like the engine's own components, every field is optional and falls back to the component's default.
// A mass or a dimension that is not a positive number is logged by its setter and leaves the default;
// drags and friction are clamped to 0..1.
namespace engine {

namespace {

// The outer braces are std::array's own, the next pair belongs to the array inside it.
constexpr std::array<EnumName<Axis>, 3> kAxisNames = {{
    {"X", Axis::X},
    {"Y", Axis::Y},
    {"Z", Axis::Z},
}};

void ReadRigidBody(RigidBody& body, TemplateFields& fields) {
    body.SetMass(fields.Float("mass", body.Mass()));
    body.SetDrag(fields.Float("drag", body.Drag()));
    body.SetAngularDrag(fields.Float("angularDrag", body.AngularDrag()));
    body.SetFriction(fields.Float("friction", body.Friction()));
    body.SetUseGravity(fields.Bool("useGravity", body.UseGravity()));
    body.SetKinematic(fields.Bool("kinematic", body.IsKinematic()));
    body.SetStartsAsleep(fields.Bool("startAsleep", body.StartsAsleep()));
}

// Holds the fields common to all collider types; the other collider readers call it first. Without
// a "trigger" field SetTrigger gets the value it already has and returns early, so the collider is
// not taken out of a world and put back.
void ReadCollider(Collider& collider, TemplateFields& fields) {
    collider.SetCenter(fields.Vector3("center", collider.Center()));
    collider.SetTrigger(fields.Bool("trigger", collider.IsTrigger()));
    collider.SetReportsCollisions(fields.Bool("reportsCollisions", collider.ReportsCollisions()));
}

void ReadBoxCollider(BoxCollider& box, TemplateFields& fields) {
    ReadCollider(box, fields);
    box.SetSize(fields.Vector3("size", box.Size()));
}

void ReadSphereCollider(SphereCollider& sphere, TemplateFields& fields) {
    ReadCollider(sphere, fields);
    sphere.SetRadius(fields.Float("radius", sphere.Radius()));
}

// Takes the base class, so that capsules and cylinders can share it.
void ReadAxialCollider(AxialCollider& collider, TemplateFields& fields) {
    ReadCollider(collider, fields);
    collider.SetRadius(fields.Float("radius", collider.Radius()));
    collider.SetHeight(fields.Float("height", collider.Height()));
    collider.SetDirection(fields.Enum("direction", kAxisNames, collider.Direction()));
}

}  // namespace

// Templates refer to components by these strings, so changing one breaks the templates that use
// it. The reader's parameter may be a base of the registered type, as in the last two calls.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody>("RigidBody", ReadRigidBody);
    registry.Register<BoxCollider>("BoxCollider", ReadBoxCollider);
    registry.Register<SphereCollider>("SphereCollider", ReadSphereCollider);
    registry.Register<CapsuleCollider>("CapsuleCollider", ReadAxialCollider);
    registry.Register<CylinderCollider>("CylinderCollider", ReadAxialCollider);
}

}  // namespace engine
