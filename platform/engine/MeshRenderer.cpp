/*
 * Resolves the colour on every call, so a newly set material shows unless an override hides it.
 */
#include "platform/engine/MeshRenderer.h"

namespace engine {

Color MeshRenderer::GetColor() const {
    if (m_colorOverride) {
        return *m_colorOverride;
    }
    return m_material ? m_material->color : Color::White();
}

}  // namespace engine
