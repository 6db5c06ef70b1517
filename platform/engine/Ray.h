#pragma once

#include "platform/engine/Math.h"

namespace engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
