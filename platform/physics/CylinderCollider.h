/*
 * Fixes the shape kind to cylinder; AxialCollider takes the definition and does the rest.
 */
#pragma once

#include "platform/physics/AxialCollider.h"

namespace engine {

class CylinderCollider final : public AxialCollider {
public:
    explicit CylinderCollider(const ColliderDef& def = {})
        : AxialCollider(ColliderShape::Kind::Cylinder, def) {}
};

}  // namespace engine
