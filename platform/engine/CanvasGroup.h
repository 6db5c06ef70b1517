#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Fades a whole UI subtree: the alphas of the enabled groups on an object and its ancestors multiply.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return m_alpha; }
    // Clamped to 0..1; not-a-number counts as 0.
    void SetAlpha(float alpha);

    // The product of the alphas of the enabled groups from `object` up to the root; 1 when there are none.
    static float EffectiveAlpha(const SceneObject& object);

private:
    float m_alpha = 1.0f;
};

}  // namespace engine
