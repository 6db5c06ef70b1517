#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace render {

// A 4x4 matrix in column-major order, as GL reads it.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    Matrix4 operator*(const Matrix4& other) const;
    engine::Vector3 TransformPoint(engine::Vector3 point) const;

    // Translation, then rotation, then scale, applied right to left to a point, as a transform does.
    static Matrix4 TranslationRotationScale(engine::Vector3 position, engine::Quaternion rotation,
                                            engine::Vector3 scale);
    // The inverse of a rigid pose: world to the local space of something at `position` turned by `rotation`.
    static Matrix4 InversePose(engine::Vector3 position, engine::Quaternion rotation);
    // Local x right, y up, z forward (depth grows away from the eye) into GL's clip space.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    // The same axes as Perspective, with a box from (left, bottom, near) to (right, top, far).
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearClip,
                                float farClip);
};

}  // namespace render
