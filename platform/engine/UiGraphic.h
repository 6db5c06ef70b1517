#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

namespace engine {

// Something a canvas draws in its object's rect: the base of text labels and images. A graphic that
// takes pointers is what pointer events hit; one that does not lets them through to what is below.
class UiGraphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // The colour as drawn: its alpha multiplied by the canvas groups above.
    Color EffectiveColor() const;

    bool TakesPointer() const { return m_takesPointer; }
    void SetTakesPointer(bool takesPointer) { m_takesPointer = takesPointer; }

    // Absent when the object has neither a UiRect nor a Canvas.
    std::optional<Rect> RectInPixels() const;

protected:
    UiGraphic() = default;

private:
    Color m_color = Color::White();
    bool m_takesPointer = true;
};

}  // namespace engine
