#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const ColliderDef& def = {});

    Vector3 Size() const { return m_size; }
    // Every edge must be a positive finite length; a bad size is logged and ignored.
    void SetSize(Vector3 size);

    ColliderShape Shape() const override;

private:
    Vector3 m_size = ColliderDef{}.size;
};

}  // namespace engine
