#pragma once

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Draws a sprite on a quad in the object's local x-y plane, centred on its origin, sized by its pixels
// over PixelsPerUnit. What the renderer reads; it changes nothing by itself.
class SpriteRenderer final : public Component {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;
    static constexpr float kMinPixelsPerUnit = 1.0f;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite) : m_sprite(std::move(sprite)) {}

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    // Multiplies the sprite's pixels.
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool FlipX() const { return m_flipX; }
    bool FlipY() const { return m_flipY; }
    void SetFlip(bool flipX, bool flipY) {
        m_flipX = flipX;
        m_flipY = flipY;
    }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

private:
    std::shared_ptr<const Sprite> m_sprite;
    Color m_color = Color::White();
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_visible = true;
};

}  // namespace engine
