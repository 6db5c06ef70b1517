/*
 * Turns a collider's geometry and world scale into a Bullet collision shape, handing out a live
 * one again when the final sizes match exactly. Get has Measure fold shape and scale into a key,
 * looks that key up, and on a miss has Make build the shape from the key alone. The table holds
 * only weak references, so a shape lives as long as a caller keeps the returned pointer.
 */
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
// Shapes no collider uses any more are swept out of the table when it has grown this much.
constexpr size_t kFirstSweep = 64;

// Drops the sign of a mirrored scale: -2 gives 2, while 0, NaN and infinity give 0.0001. A NaN in
// a key would break the map's ordering.
float Extent(float value) {
    return std::isfinite(value) ? std::max(std::fabs(value), kMinExtent) : kMinExtent;
}

int AxisIndex(Axis axis) {
    return static_cast<int>(axis);
}

// The scale along the shape's axis and the larger of the two across it.
struct AxialScale {
    float along;
    float across;
};

// For scale (1, -2, 3) and axis Y this gives 2 along and 3 across.
AxialScale SplitScale(Vector3 scale, Axis axis) {
    const float parts[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const int along = AxisIndex(axis);
    return {parts[along], std::max(parts[(along + 1) % 3], parts[(along + 2) % 3])};
}

// Each branch is compiled for the same arguments, so all three classes must accept them. Bullet's
// unsuffixed classes stand along Y.
template <class AlongY, class AlongX, class AlongZ, class... Args>
std::unique_ptr<btCollisionShape> AlongAxis(Axis axis, Args&&... args) {
    switch (axis) {
        case Axis::X:
            return std::make_unique<AlongX>(std::forward<Args>(args)...);
        case Axis::Z:
            return std::make_unique<AlongZ>(std::forward<Args>(args)...);
        case Axis::Y:
            break;
    }
    return std::make_unique<AlongY>(std::forward<Args>(args)...);
}
}  // namespace

ShapeCache::ShapeCache() : m_sweepAt(kFirstSweep) {}

ShapeCache::~ShapeCache() = default;

ShapeCache::Key ShapeCache::Measure(const ColliderShape& shape, Vector3 scale) {
    using Kind = ColliderShape::Kind;
    switch (shape.kind) {
        case Kind::Sphere: {
            const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            // The axis is fixed, so that spheres differing only in an unused axis share one key.
            return {Kind::Sphere, Axis::Y, Extent(shape.radius * largest), 0.0f, 0.0f};
        }
        case Kind::Capsule: {
            const AxialScale split = SplitScale(scale, shape.axis);
            // At scale 1, radius 0.5 and height 2 leave 1 between the centres. With 3 across, the
            // radius of 1.5 outgrows the height, the distance becomes 0 and a ball remains.
            const float radius = Extent(shape.radius * split.across);
            // Bullet's height is the distance between the caps' centres.
            const float between = std::max(Extent(shape.height * split.along) - 2.0f * radius, 0.0f);
            return {Kind::Capsule, shape.axis, radius, between, 0.0f};
        }
        case Kind::Cylinder: {
            const AxialScale split = SplitScale(scale, shape.axis);
            return {Kind::Cylinder, shape.axis, Extent(shape.radius * split.across),
                    Extent(shape.height * split.along * 0.5f), 0.0f};
        }
        case Kind::Box:
            break;
    }
    const Vector3 size = Vector3::Scale(shape.size, scale);
    return {Kind::Box, Axis::Y, Extent(size.x * 0.5f), Extent(size.y * 0.5f), Extent(size.z * 0.5f)};
}

std::unique_ptr<btCollisionShape> ShapeCache::Make(const Key& key) {
    const auto [kind, axis, a, b, c] = key;
    switch (kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(a);
        case ColliderShape::Kind::Capsule:
            return AlongAxis<btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ>(axis, a, b);
        case ColliderShape::Kind::Cylinder: {
            btVector3 half(a, a, a);
            // Along X, radius 0.5 and half height 1 give (1, 0.5, 0.5).
            half[AxisIndex(axis)] = b;
            return AlongAxis<btCylinderShape, btCylinderShapeX, btCylinderShapeZ>(axis, half);
        }
        case ColliderShape::Kind::Box:
            break;
    }
    return std::make_unique<btBoxShape>(btVector3(a, b, c));
}

std::shared_ptr<btCollisionShape> ShapeCache::Get(const ColliderShape& shape, Vector3 scale) {
    const Key key = Measure(shape, scale);
    // A new key gets an empty entry here, so new and expired entries both fail the lock below and
    // are filled the same way.
    std::weak_ptr<btCollisionShape>& entry = m_shapes[key];
    if (std::shared_ptr<btCollisionShape> shared = entry.lock()) {
        return shared;
    }
    std::shared_ptr<btCollisionShape> made = Make(key);
    entry = made;
    // The new shape is still held by `made`, so the sweep cannot erase its entry. The next sweep
    // waits until the table doubles: 40 survivors set it to 80, 10 survivors to 64.
    if (m_shapes.size() >= m_sweepAt) {
        std::erase_if(m_shapes, [](const auto& item) { return item.second.expired(); });
        m_sweepAt = std::max(kFirstSweep, m_shapes.size() * 2);
    }
    return made;
}

}  // namespace engine
