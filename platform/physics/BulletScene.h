#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Math.h"

namespace engine {

class Collider;
class PhysicsObject;

// The Bullet dynamics world and its parts. Pairs are filtered by layer bits, and further so that
// triggers never meet triggers and two objects that cannot move by themselves never meet.
class BulletScene {
public:
    explicit BulletScene(Vector3 gravity);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // `group` holds the object's layer bit, `mask` the layers it collides with. The object is woken.
    void Insert(PhysicsObject& object, uint32_t group, uint32_t mask);
    // Also wakes the bodies around it, which may have been resting on it.
    void Remove(PhysicsObject& object);
    // After game code moved a static collider: Bullet keeps the bounds of resting things as they were.
    void UpdateBounds(PhysicsObject& object);
    // Exactly one simulation step of `seconds`.
    void Step(float seconds);

    // Every solid collider whose shape penetrates the trigger's, as of the last step; a collider may be
    // named more than once.
    void ForEachOverlap(PhysicsObject& trigger, const std::function<void(Collider& other)>& visit);
    // Every touching pair of solid colliders where at least one side reports collisions, as of the
    // last step. `normal` points from `b` towards `a`.
    void ForEachContact(
        const std::function<void(Collider& a, Collider& b, Vector3 point, Vector3 normal)>& visit);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace engine
