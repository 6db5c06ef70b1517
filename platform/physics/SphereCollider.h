#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(const ColliderDef& def = {});

    float Radius() const { return m_radius; }
    // A radius that is not a positive finite number is logged and ignored.
    void SetRadius(float radius);

    ColliderShape Shape() const override;

private:
    float m_radius = ColliderDef{}.radius;
};

}  // namespace engine
