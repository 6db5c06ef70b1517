/*
 * Works out a graphic's drawn colour and pixel rect afresh on each call, from its own colour and
 * the hierarchy above it.
 */
#include "platform/engine/UiGraphic.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/UiRect.h"

namespace engine {

Color UiGraphic::EffectiveColor() const {
    Color color = m_color;
    color.a *= CanvasGroup::EffectiveAlpha(Object());
    return color;
}

std::optional<Rect> UiGraphic::RectInPixels() const {
    return UiRect::PixelRectOf(Object());
}

}  // namespace engine
