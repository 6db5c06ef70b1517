/*
 * Passes a new pixels-per-unit value through Limited with kMinPixelsPerUnit, labelled with the
 * renderer's name.
 */
#include "platform/engine/SpriteRenderer.h"

#include <string>

#include "platform/engine/ValueLimits.h"

namespace engine {

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
    m_pixelsPerUnit =
        Limited("pixels per unit of sprite renderer '" + Name() + "'", pixelsPerUnit, kMinPixelsPerUnit);
}

}  // namespace engine
