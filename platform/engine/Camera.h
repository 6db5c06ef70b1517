#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Plane.h"
#include "platform/engine/Ray.h"

namespace engine {

// A perspective camera looking along its transform's forward axis, its up along the transform's up.
// The aspect ratio is the engine screen's; screen points are in pixels from the bottom-left corner.
class Camera final : public Component {
public:
    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kMinFieldOfView = 1.0f;
    static constexpr float kMaxFieldOfView = 179.0f;
    static constexpr float kDefaultNearClip = 0.3f;
    static constexpr float kDefaultFarClip = 1000.0f;
    static constexpr float kMinNearClip = 0.001f;
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // Indices into ViewPlanes().
    static constexpr size_t kLeftPlane = 0;
    static constexpr size_t kRightPlane = 1;
    static constexpr size_t kBottomPlane = 2;
    static constexpr size_t kTopPlane = 3;
    static constexpr size_t kNearPlane = 4;
    static constexpr size_t kFarPlane = 5;
    using ViewVolume = std::array<Plane, 6>;

    // The first active, enabled camera on an object tagged "MainCamera" in the current engine's scene.
    static Camera* Main();

    // Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return m_nearClip; }
    float FarClip() const { return m_farClip; }
    // The far plane is kept beyond the near one.
    void SetClipPlanes(float nearClip, float farClip);
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }

    // Screen width over height.
    float Aspect() const;

    // x and y in screen pixels; z is the distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The inverse: the world point at depth `screenPoint.z` under the pixel (x, y).
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(Vector2 screenPoint) const;

    // The planes bounding what the camera sees, in the order left, right, bottom, top, near, far,
    // each with its normal pointing into the volume.
    ViewVolume ViewPlanes() const;

private:
    float HalfHeightSlope() const;

    float m_fieldOfView = kDefaultFieldOfView;
    float m_nearClip = kDefaultNearClip;
    float m_farClip = kDefaultFarClip;
    Color m_backgroundColor = Color::Black();
};

}  // namespace engine
