#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"

class btCollisionShape;

namespace engine {

// Bullet's shapes for colliders, shared between every collider of the same geometry at the same
// world scale, as a scene of many equal cubes wants. Bullet keeps no scale on a shape, so a scale
// change takes another shape.
class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    std::shared_ptr<btCollisionShape> Get(const ColliderShape& shape, Vector3 scale);

private:
    // Kind, axis and up to three sizes, in world units.
    using Key = std::tuple<ColliderShape::Kind, Axis, float, float, float>;
    static Key Measure(const ColliderShape& shape, Vector3 scale);
    static std::unique_ptr<btCollisionShape> Make(const Key& key);

    std::map<Key, std::weak_ptr<btCollisionShape>> m_shapes;
    size_t m_sweepAt;
};

}  // namespace engine
