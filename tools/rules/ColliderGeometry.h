#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "tools/rules/StageBounds.h"

namespace engine {
class Collider;
}  // namespace engine

namespace rules {

// Where a collider is in the world, from its object's transform and its shape.
struct ColliderGeometry {
    Bounds bounds;
    // Points on the shape's outline whose spread seen from above is the shape's width: a box's corners,
    // a sphere's points at each end of each axis.
    std::vector<engine::Vector3> outline;
};

// Capsules and cylinders are taken as the box around them.
ColliderGeometry WorldGeometry(const engine::Collider& collider);

}  // namespace rules
