/*
 * Converts between world space and screen pixels for a perspective view, and builds the planes
 * that bound it. The conversions rest on two slopes, the half height and half width of the view at
 * depth 1, derived on each call from the field of view and the current screen size.
 * WorldToScreenPoint and ScreenToWorldPoint apply the same steps in opposite order, and
 * ScreenPointToRay builds on the latter.
 */
#include "platform/engine/Camera.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ValueLimits.h"

namespace engine {

namespace {
// Keeps projection finite for points on the camera's own plane.
constexpr float kMinProjectionDepth = 1e-6f;
// The far plane stays at least this far beyond the near one.
constexpr float kMinClipSpan = 0.001f;
}  // namespace

// Searches the scene on each call instead of caching, so the result follows cameras being switched
// on and off. Null when none qualifies.
Camera* Camera::Main() {
    for (SceneObject* object : Engine::Current().GetScene().FindObjectsWithTag(kMainCameraTag)) {
        Camera* camera = object->GetComponent<Camera>();
        if (camera != nullptr && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    m_fieldOfView =
        Limited("field of view of camera '" + Name() + "'", degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Near goes first because the lower limit of far is computed from the stored near: with near
    // at 0.3, that limit is 0.301.
    m_nearClip = Limited("near clip of camera '" + Name() + "'", nearClip, kMinNearClip);
    m_farClip = Limited("far clip of camera '" + Name() + "'", farClip, m_nearClip + kMinClipSpan);
}

float Camera::Aspect() const {
    const Screen& screen = GetEngine().GetScreen();
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

// Half the view's height at one unit in front of the camera: tan(30°), about 0.577, for 60
// degrees.
float Camera::HalfHeightSlope() const {
    return std::tan(m_fieldOfView * kDegToRad * 0.5f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& transform = GetTransform();
    const Vector3 local = transform.Rotation().Inverse() * (worldPoint - transform.Position());
    // copysign keeps the point on its own side of the camera plane. Behind the camera the depth is
    // negative and mirrors x and y, so callers must check the returned z, which is the unclamped
    // one.
    const float depth =
        std::fabs(local.z) < kMinProjectionDepth ? std::copysign(kMinProjectionDepth, local.z) : local.z;
    const float slopeY = HalfHeightSlope();
    const float slopeX = slopeY * Aspect();
    const Screen& screen = GetEngine().GetScreen();
    const float ndcX = local.x / (depth * slopeX);
    const float ndcY = local.y / (depth * slopeY);
    // Maps -1..1 to 0..size: on a screen 1080 wide, ndcX 0 gives 540.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(screen.Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(screen.Height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Screen& screen = GetEngine().GetScreen();
    const float ndcX = screenPoint.x / static_cast<float>(screen.Width()) * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / static_cast<float>(screen.Height()) * 2.0f - 1.0f;
    const float slopeY = HalfHeightSlope();
    const float slopeX = slopeY * Aspect();
    const float depth = screenPoint.z;
    // The view widens in proportion to depth; at depth 0 every pixel gives the camera position
    // itself.
    const Vector3 local{ndcX * slopeX * depth, ndcY * slopeY * depth, depth};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector3 origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, m_nearClip});
    // The near distance must be above zero, or the origin would coincide with the camera position
    // and leave no direction to normalize.
    return {origin, (origin - GetTransform().Position()).Normalized()};
}

Camera::ViewVolume Camera::ViewPlanes() const {
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 position = transform.Position();
    const Vector3 forward = rotation * Vector3::Forward();
    const float slopeY = HalfHeightSlope();
    const float slopeX = slopeY * Aspect();
    // A side plane holds the camera position and one edge of the view; its inward normal leans from
    // the opposite axis towards forward by the edge's slope.
    auto side = [&](Vector3 localNormal) { return Plane::Through(position, rotation * localNormal); };
    // The order must match kLeftPlane to kFarPlane. The left edge runs along (-slopeX, 0, 1), and
    // its dot product with (1, 0, slopeX) is 0, so the edge lies in the plane.
    return {
        side({1.0f, 0.0f, slopeX}),
        side({-1.0f, 0.0f, slopeX}),
        side({0.0f, 1.0f, slopeY}),
        side({0.0f, -1.0f, slopeY}),
        Plane::Through(position + forward * m_nearClip, forward),
        Plane::Through(position + forward * m_farClip, -forward),
    };
}

}  // namespace engine
