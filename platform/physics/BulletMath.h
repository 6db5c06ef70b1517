#pragma once

#include "platform/engine/Math.h"
#include "platform/physics/PhysicsPose.h"

class btQuaternion;
class btTransform;
class btVector3;

namespace engine {

// Conversions between the engine's math types and Bullet's, for the physics sources only.
btVector3 ToBullet(Vector3 v);
btQuaternion ToBullet(Quaternion q);
btTransform ToBullet(const Pose& pose);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);
Pose FromBullet(const btTransform& transform);

}  // namespace engine
