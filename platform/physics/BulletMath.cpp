/*
 * Copies vectors, quaternions and poses between the engine and Bullet component by component, with
 * no change of axes or units. The casts are there because Bullet's scalar can be built as double.
 */
#include "platform/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace engine {

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

Quaternion FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

// Bullet keeps the rotation as a matrix, so the quaternion read back may have the opposite sign to
// the one put in, for the same rotation.
Pose FromBullet(const btTransform& transform) {
    return {FromBullet(transform.getOrigin()), FromBullet(transform.getRotation())};
}

}  // namespace engine
