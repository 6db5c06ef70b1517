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
    explicit AxialCollider(ColliderShape::Kind kind) : m_kind(kind) {}

private:
    ColliderShape::Kind m_kind;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    Axis m_direction = Axis::Y;
};

}  // namespace engine
