/*
 * Keeps a box's size, checked on every change, and describes it as a ColliderShape.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const ColliderDef& def) : Collider(def) {
    SetSize(def.size);
}

void BoxCollider::SetSize(Vector3 size) {
    // All or nothing: (2, 0, 3) fails at y and leaves the whole of m_size unchanged.
    if (!CheckDimension("size.x", size.x) || !CheckDimension("size.y", size.y) ||
        !CheckDimension("size.z", size.z)) {
        return;
    }
    m_size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = m_size;
    return shape;
}

}  // namespace engine
