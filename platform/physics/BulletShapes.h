#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"

class btCollisionShape;

namespace engine {

// Bullet's shape for a collider's geometry at a world scale (the object's lossy scale). Bullet keeps
// no scale on the shape, so a scale change builds a new one.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, Vector3 scale);

}  // namespace engine
