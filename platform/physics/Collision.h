#pragma once

#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"

namespace engine {

// What a component learns when a solid collider of its object starts touching another solid collider.
// It lives only for the call that receives it.
struct Collision {
    Collider& collider;  // the receiving object's collider
    Collider& other;     // the collider it touched
    Vector3 point;       // a world point of the contact
    Vector3 normal;      // unit world direction from `other` towards `collider`

    SceneObject& OtherObject() const { return other.Object(); }
};

}  // namespace engine
