/*
 * Keeps a sphere's radius, accepting only positive finite values, and hands it out as a shape
 * whose other dimensions stay at their defaults.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(const ColliderDef& def) : Collider(def) {
    SetRadius(def.radius);
}

void SphereCollider::SetRadius(float radius) {
    if (!CheckDimension("radius", radius)) {
        return;
    }
    m_radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = m_radius;
    return shape;
}

}  // namespace engine
