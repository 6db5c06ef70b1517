/*
 * Builds and applies 4x4 transforms for column vectors: columns 0 to 2 hold the images of the axes
 * and column 3 the translation, so in a product the right-hand matrix acts first. The pose and
 * orthographic builders set only the entries they compute and count on a new Matrix4 being the
 * identity for the rest. Perspective clears the matrix first, since its last row differs.
 */
#include "platform/render/Matrix4.h"

#include <cmath>

namespace render {

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * other.At(k, column);
            }
            product.At(row, column) = sum;
        }
    }
    return product;
}

// Takes w as 1 and leaves out the bottom row, so it suits poses and orthographic matrices; a
// perspective result would still need its division by w.
engine::Vector3 Matrix4::TransformPoint(engine::Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Matrix4 Matrix4::TranslationRotationScale(engine::Vector3 position, engine::Quaternion rotation,
                                          engine::Vector3 scale) {
    // Scale applies along the object's own axes, before the rotation: with no rotation and scale.x
    // of 2, column 0 is (2, 0, 0).
    const engine::Vector3 axes[3] = {rotation * engine::Vector3::Right() * scale.x,
                                     rotation * engine::Vector3::Up() * scale.y,
                                     rotation * engine::Vector3::Forward() * scale.z};
    Matrix4 result;
    for (int column = 0; column < 3; ++column) {
        result.At(0, column) = axes[column].x;
        result.At(1, column) = axes[column].y;
        result.At(2, column) = axes[column].z;
    }
    result.At(0, 3) = position.x;
    result.At(1, 3) = position.y;
    result.At(2, 3) = position.z;
    return result;
}

Matrix4 Matrix4::InversePose(engine::Vector3 position, engine::Quaternion rotation) {
    const engine::Quaternion inverse = rotation.Inverse();
    const engine::Vector3 axes[3] = {inverse * engine::Vector3::Right(), inverse * engine::Vector3::Up(),
                                     inverse * engine::Vector3::Forward()};
    Matrix4 result;
    for (int column = 0; column < 3; ++column) {
        result.At(0, column) = axes[column].x;
        result.At(1, column) = axes[column].y;
        result.At(2, column) = axes[column].z;
    }
    // Undoing a pose means subtracting the position and then rotating back, so the translation
    // must itself be rotated back. Unrotated at (0, 0, -10), the world's origin lands at z = 10.
    const engine::Vector3 moved = inverse * -position;
    result.At(0, 3) = moved.x;
    result.At(1, 3) = moved.y;
    result.At(2, 3) = moved.z;
    return result;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    // Half the view's height at distance 1: a field of view of 90 degrees gives tan(45) = 1.
    const float slopeY = std::tan(verticalFovDegrees * engine::kDegToRad * 0.5f);
    Matrix4 result;
    result.m.fill(0.0f);
    result.At(0, 0) = 1.0f / (slopeY * aspect);
    result.At(1, 1) = 1.0f / slopeY;
    // With the next entry this maps nearClip to -1 and farClip to 1 after the division by w. For
    // clips 1 and 3 the entries are 2 and -3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3. The clips
    // must differ.
    result.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    result.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    // Copies z into w, so distant things shrink; the view looks along positive z.
    result.At(3, 2) = 1.0f;
    return result;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip) {
    Matrix4 result;
    // Each axis is scaled to a length of 2 and then shifted to run from -1 to 1: with left 0 and
    // right 200, x = 50 becomes 0.5 - 1 = -0.5. Opposite bounds must differ.
    result.At(0, 0) = 2.0f / (right - left);
    result.At(1, 1) = 2.0f / (top - bottom);
    result.At(2, 2) = 2.0f / (farClip - nearClip);
    result.At(0, 3) = -(right + left) / (right - left);
    result.At(1, 3) = -(top + bottom) / (top - bottom);
    result.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return result;
}

}  // namespace render
