/*
 * Converts between the engine's transforms and the scale-free world poses that collision objects
 * use.
 */
#include "platform/physics/PhysicsPose.h"

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace engine {

Pose WorldPose(const Transform& transform) {
    return {transform.Position(), transform.Rotation()};
}

Pose ColliderPose(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    Pose pose = WorldPose(transform);
    const Vector3 center = collider.Center();
    if (center != Vector3::Zero()) {
        // Scaled before it is rotated: centre (1, 0, 0) at scale 2 shifts the pose by 2 along the
        // object's own x axis.
        pose.position += pose.rotation * Vector3::Scale(center, transform.LossyScale());
    }
    return pose;
}

void WritePose(Transform& transform, const Pose& pose) {
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
}

}  // namespace engine
