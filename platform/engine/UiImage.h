#pragma once

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/UiGraphic.h"

namespace engine {

// A sprite, or a plain colour when there is none, stretched over its rect. The fill amount draws only
// the left part of it, as progress bars do.
class UiImage final : public UiGraphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }

    float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; not-a-number (a progress of 0/0) counts as 0.
    void SetFillAmount(float amount);

private:
    std::shared_ptr<const Sprite> m_sprite;
    float m_fillAmount = 1.0f;
};

}  // namespace engine
