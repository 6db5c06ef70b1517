#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

namespace engine {

class Scene;
class UiGraphic;

// The root of a UI tree. Layout is authored in canvas units for a reference resolution; the canvas
// scales it to the screen, matching the width, the height or a blend of both. The canvas covers the
// whole screen, origin bottom-left, so its root rect is the screen size divided by the scale factor.
class Canvas final : public Component {
public:
    static constexpr Vector2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    // Each side must be positive; a side that is not is refused with a warning and left unchanged.
    void SetReferenceResolution(Vector2 resolution);
    // 0 scales by the width ratio, 1 by the height ratio, values between blend the two;
    // clamped to 0..1, not-a-number counts as 0.
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit, from the engine's current screen size.
    float ScaleFactor() const;
    Rect RootRect() const;
    Vector2 PixelsToCanvas(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasToPixels(Vector2 units) const { return units * ScaleFactor(); }

    // Visits the graphics that are drawn, back to front: active and enabled graphics under an enabled
    // canvas, in depth-first order of the scene, so later siblings and later canvases are on top. A
    // disabled canvas hides its whole tree.
    static void ForEachDrawnGraphic(const Scene& scene, const std::function<void(UiGraphic&)>& visit);

private:
    Vector2 m_referenceResolution = kDefaultReferenceResolution;
    float m_matchWidthOrHeight = 0.0f;
};

}  // namespace engine
