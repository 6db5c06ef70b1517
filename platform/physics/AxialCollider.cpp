/*
 * Keeps the radius, height and axis of a round shape, calls ShapeChanged after each accepted
 * change, and builds the ColliderShape afresh on request.
 */
#include "platform/physics/AxialCollider.h"

namespace engine {

AxialCollider::AxialCollider(ColliderShape::Kind kind, const ColliderDef& def) : Collider(def), m_kind(kind) {
    // The setters check the def's values too, so a rejected radius or height leaves that member at
    // its ColliderDef default.
    SetRadius(def.radius);
    SetHeight(def.height);
    SetDirection(def.direction);
}

void AxialCollider::SetRadius(float radius) {
    if (CheckDimension("radius", radius)) {
        m_radius = radius;
        ShapeChanged();
    }
}

void AxialCollider::SetHeight(float height) {
    if (CheckDimension("height", height)) {
        m_height = height;
        ShapeChanged();
    }
}

void AxialCollider::SetDirection(Axis direction) {
    m_direction = direction;
    ShapeChanged();
}

ColliderShape AxialCollider::Shape() const {
    ColliderShape shape;
    shape.kind = m_kind;
    shape.radius = m_radius;
    shape.height = m_height;
    shape.axis = m_direction;
    return shape;
}

}  // namespace engine
