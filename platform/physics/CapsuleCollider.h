/*
 * Fixes the shape kind to capsule; AxialCollider takes the definition and does the rest.
 */
#pragma once

#include "platform/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider final : public AxialCollider {
public:
    explicit CapsuleCollider(const ColliderDef& def = {})
        : AxialCollider(ColliderShape::Kind::Capsule, def) {}
};

}  // namespace engine
