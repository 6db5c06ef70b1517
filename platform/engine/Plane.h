#pragma once

#include "platform/engine/Math.h"

namespace engine {

// A plane as a unit normal and an offset: points p with Dot(normal, p) + distance >= 0 are on the
// side the normal points to.
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    // The plane through `point` facing along `normal` (normalised here).
    static Plane Through(Vector3 point, Vector3 normal) {
        const Vector3 unit = normal.Normalized();
        return {unit, -Vector3::Dot(unit, point)};
    }

    float SignedDistance(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    bool IsOnPositiveSide(Vector3 point) const { return SignedDistance(point) >= 0.0f; }
};

}  // namespace engine
