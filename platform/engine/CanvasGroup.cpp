/*
 * Computes how faded a UI object is by walking its parents afresh on each call; enabled groups of
 * 0.5 and 0.4 give 0.2.
 */
#include "platform/engine/CanvasGroup.h"

#include "platform/engine/Fraction.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = ClampFraction(alpha);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            // Tests only the group's own switch, not whether its object is active.
            if (group->Enabled()) {
                alpha *= group->m_alpha;
            }
        }
    }
    return alpha;
}

}  // namespace engine
