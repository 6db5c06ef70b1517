/*
 * Fixes the axial collider's kind to capsule; the base does the rest.
 */
#pragma once

#include "platform/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider final : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(ColliderShape::Kind::Capsule) {}
};

}  // namespace engine
