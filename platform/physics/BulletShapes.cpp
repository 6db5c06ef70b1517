#include "platform/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps a shape squashed by a zero scale from being degenerate.
constexpr float kMinExtent = 1e-4f;

float Extent(float value) {
    return std::max(std::fabs(value), kMinExtent);
}

int AxisIndex(Axis axis) {
    return static_cast<int>(axis);
}

// The scale along the shape's axis and the larger of the two across it.
struct AxialScale {
    float along;
    float across;
};

AxialScale SplitScale(Vector3 scale, Axis axis) {
    const float parts[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const int along = AxisIndex(axis);
    return {parts[along], std::max(parts[(along + 1) % 3], parts[(along + 2) % 3])};
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& shape, Vector3 scale) {
    const AxialScale split = SplitScale(scale, shape.axis);
    const float radius = Extent(shape.radius * split.across);
    // Bullet's height is the distance between the caps' centres.
    const float between = std::max(Extent(shape.height * split.along) - 2.0f * radius, 0.0f);
    switch (shape.axis) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, between);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, between);
}

std::unique_ptr<btCollisionShape> MakeCylinder(const ColliderShape& shape, Vector3 scale) {
    const AxialScale split = SplitScale(scale, shape.axis);
    const float radius = Extent(shape.radius * split.across);
    btVector3 half(radius, radius, radius);
    half[AxisIndex(shape.axis)] = Extent(shape.height * split.along * 0.5f);
    switch (shape.axis) {
        case Axis::X:
            return std::make_unique<btCylinderShapeX>(half);
        case Axis::Z:
            return std::make_unique<btCylinderShapeZ>(half);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCylinderShape>(half);
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, Vector3 scale) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere: {
            const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            return std::make_unique<btSphereShape>(Extent(shape.radius * largest));
        }
        case ColliderShape::Kind::Capsule:
            return MakeCapsule(shape, scale);
        case ColliderShape::Kind::Cylinder:
            return MakeCylinder(shape, scale);
        case ColliderShape::Kind::Box:
            break;
    }
    const Vector3 size = Vector3::Scale(shape.size, scale);
    return std::make_unique<btBoxShape>(
        btVector3(Extent(size.x * 0.5f), Extent(size.y * 0.5f), Extent(size.z * 0.5f)));
}

}  // namespace engine
