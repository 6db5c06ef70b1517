#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class LightKind { Directional, Point };

// A light the renderer reads. A directional light shines along its transform's forward axis; a point
// light from its position, fading out at Range.
class Light final : public Component {
public:
    static constexpr float kDefaultIntensity = 1.0f;
    static constexpr float kDefaultRange = 10.0f;
    static constexpr float kMinRange = 0.01f;

    Light() = default;
    explicit Light(LightKind kind) : m_kind(kind) {}

    LightKind Kind() const { return m_kind; }
    void SetKind(LightKind kind) { m_kind = kind; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity);
    float Range() const { return m_range; }
    void SetRange(float range);

private:
    LightKind m_kind = LightKind::Directional;
    Color m_color = Color::White();
    float m_intensity = kDefaultIntensity;
    float m_range = kDefaultRange;
};

}  // namespace engine
