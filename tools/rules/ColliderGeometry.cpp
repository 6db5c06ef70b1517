/*
 * Turns a collider's local shape into world-space outline points and takes the bounds from those
 * same points, so the two agree. Boxes are transformed corner by corner, spheres are rebuilt
 * around their transformed middle, and the other kinds become a local box first.
 */
#include "tools/rules/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace rules {

namespace {

using engine::Vector3;

Vector3 AxialBox(const engine::ColliderShape& shape) {
    // The height lies along the shape's axis and the diameter across it: radius 0.5 and height 2
    // on Y give 1 by 2 by 1.
    const float across = shape.radius * 2.0f;
    switch (shape.axis) {
        case engine::Axis::X:
            return {shape.height, across, across};
        case engine::Axis::Y:
            return {across, shape.height, across};
        case engine::Axis::Z:
            break;
    }
    return {across, across, shape.height};
}

ColliderGeometry Box(const engine::Transform& transform, Vector3 center, Vector3 size) {
    ColliderGeometry geometry;
    for (const Vector3 corner : StageBounds::BoxCorners(center, size)) {
        geometry.outline.push_back(transform.TransformPoint(corner));
    }
    geometry.bounds = StageBounds::BoundsOf(geometry.outline);
    return geometry;
}

ColliderGeometry Sphere(const engine::Transform& transform, Vector3 center, float radius) {
    const Vector3 scale = transform.LossyScale();
    // The largest scale applies in every direction, so the result stays a ball: radius 0.5 at
    // scale (1, -3, 2) gives 1.5. Taking magnitudes keeps a mirrored scale from counting as small.
    const float worldRadius = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vector3 middle = transform.TransformPoint(center);
    ColliderGeometry geometry;
    for (const Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        // These are world axes, not the object's own, so the six points give the ball's exact
        // bounds however the object is turned.
        geometry.outline.push_back(middle + axis * worldRadius);
        geometry.outline.push_back(middle - axis * worldRadius);
    }
    geometry.bounds = StageBounds::BoundsOf(geometry.outline);
    return geometry;
}

}  // namespace

ColliderGeometry WorldGeometry(const engine::Collider& collider) {
    const engine::ColliderShape shape = collider.Shape();
    const engine::Transform& transform = collider.GetTransform();
    switch (shape.kind) {
        case engine::ColliderShape::Kind::Box:
            return Box(transform, collider.Center(), shape.size);
        case engine::ColliderShape::Kind::Sphere:
            return Sphere(transform, collider.Center(), shape.radius);
        case engine::ColliderShape::Kind::Capsule:
        case engine::ColliderShape::Kind::Cylinder:
            break;
    }
    return Box(transform, collider.Center(), AxialBox(shape));
}

}  // namespace rules
