/*
 * Builds, combines and applies rotations as quaternions. Euler and the half-turn case of
 * FromToRotation go through AngleAxis, and EulerAngles undoes Euler. Rotating a vector and reading
 * angles back both assume unit length, which Normalized restores after rounding.
 */
#include "platform/engine/Math.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about Up gives y = sin 45 = 0.707 and w =
    // 0.707.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    constexpr float kParallel = 1.0f - 1e-6f;
    const Vector3 f = from.Normalized();
    const Vector3 t = to.Normalized();
    const float cosine = Vector3::Dot(f, t);
    if (cosine >= kParallel) {
        return Identity();
    }
    if (cosine <= -kParallel) {
        // Opposite directions: half a turn about any axis across `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), f);
        // `from` lies along x, so its cross product with Right vanishes and Up serves instead.
        if (axis.SquaredLength() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), f);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(f, t);
    // With angle a between the directions, the axis has length sin a and w is 1 + cos a;
    // normalising turns these into sin(a/2) and cos(a/2).
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.Normalized();
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    const Quaternion qx = AngleAxis(degrees.x, Vector3::Right());
    const Quaternion qy = AngleAxis(degrees.y, Vector3::Up());
    const Quaternion qz = AngleAxis(degrees.z, Vector3::Forward());
    return (qy * qx * qz).Normalized();
}

namespace {
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle plus 360 can round to 360 itself, which this folds to 0: -90 gives
    // 270, but -0.0001 gives 0.
    return wrapped >= 359.9995f ? 0.0f : wrapped;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of the Y * X * Z composition used by Euler().
    const float sinX = Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    // asin gives only -90 to 90, so Euler(100, 0, 0) reads back as (80, 180, 180), which is the
    // same rotation.
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the whole yaw into Y.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

// The right-hand rotation acts first, so swapping the factors generally gives another rotation.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
