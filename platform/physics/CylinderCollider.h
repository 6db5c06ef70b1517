/*
 * Fixes the axial collider's kind to cylinder; the base does the rest.
 */
#pragma once

#include "platform/physics/AxialCollider.h"

namespace engine {

class CylinderCollider final : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(ColliderShape::Kind::Cylinder) {}
};

}  // namespace engine
