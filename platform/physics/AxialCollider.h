#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A round shape with a length along one of its object's axes: the common part of capsules and cylinders.
class AxialCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    // Full length along the axis; for a capsule the caps are included. A value that is not a positive
    // finite number is logged and ignored.
    float Height() const { return m_height; }
    Axis Direction() const { return m_direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(Axis direction);

    ColliderShape Shape() const override;

protected:
    AxialCollider(ColliderShape::Kind kind, const ColliderDef& def);

private:
    ColliderShape::Kind m_kind;
    float m_radius = ColliderDef{}.radius;
    float m_height = ColliderDef{}.height;
    Axis m_direction = ColliderDef{}.direction;
};

}  // namespace engine
