#pragma once

#include "platform/engine/Math.h"

namespace engine {

class Collider;
class Transform;

// A position and rotation in world space, without scale: what a collision object has.
struct Pose {
    Vector3 position{};
    Quaternion rotation{};

    bool operator==(const Pose&) const = default;
};

// `pose` seen from `frame`.
inline Pose RelativePose(const Pose& frame, const Pose& pose) {
    const Quaternion inverse = frame.rotation.Inverse();
    return {inverse * (pose.position - frame.position), inverse * pose.rotation};
}

Pose WorldPose(const Transform& transform);
// The pose of the collider's shape: its object's pose moved by the scaled centre offset.
Pose ColliderPose(const Collider& collider);
void WritePose(Transform& transform, const Pose& pose);

}  // namespace engine
