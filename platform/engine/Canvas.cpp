/*
 * Scales canvas units to the screen and walks the scene for the graphics to draw. Sizes and
 * conversions go through ScaleFactor, which reads the current screen on each call, so a resize
 * needs no notification. The drawing walk is separate and does not use the scale.
 */
#include "platform/engine/Canvas.h"

#include <cmath>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Fraction.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiGraphic.h"

namespace engine {

namespace {
// Visits an object's own graphics before its children's, so children come out on top.
// `underCanvas` is passed by value: a canvas affects its own subtree, not its siblings. An
// inactive object or a disabled canvas ends its whole branch, nested canvases included.
void VisitDrawn(const SceneObject& object, bool underCanvas, const std::function<void(UiGraphic&)>& visit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->Enabled()) {
            return;
        }
        underCanvas = true;
    }
    if (underCanvas) {
        for (UiGraphic* graphic : object.GetComponents<UiGraphic>()) {
            if (graphic->Enabled()) {
                visit(*graphic);
            }
        }
    }
    for (const auto& child : object.Children()) {
        VisitDrawn(*child, underCanvas, visit);
    }
}
}  // namespace

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // The negated comparisons also refuse not-a-number, for which `> 0` is false.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        std::ostringstream text;
        text << "canvas '" << Name() << "': reference resolution " << resolution.x << " x " << resolution.y
             << " refused, both sides must be positive";
        Log::Warning(text.str());
        return;
    }
    m_referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = ClampFraction(match);
}

float Canvas::ScaleFactor() const {
    const Screen& screen = GetEngine().GetScreen();
    // Blending in log space keeps the result between the two ratios and symmetric: halfway between
    // x2 and x8 is x4, not x5.
    const float widthLog = std::log2(static_cast<float>(screen.Width()) / m_referenceResolution.x);
    const float heightLog = std::log2(static_cast<float>(screen.Height()) / m_referenceResolution.y);
    // With the default reference, a 2160 x 1920 screen has ratios 2 and 1: match 0 gives 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * m_matchWidthOrHeight);
}

Rect Canvas::RootRect() const {
    const Screen& screen = GetEngine().GetScreen();
    const Vector2 pixels{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // Need not equal the reference resolution: that same screen at match 0 is 1080 x 960 units.
    return {{0.0f, 0.0f}, PixelsToCanvas(pixels)};
}

void Canvas::ForEachDrawnGraphic(const Scene& scene, const std::function<void(UiGraphic&)>& visit) {
    for (const auto& root : scene.Roots()) {
        VisitDrawn(*root, false, visit);
    }
}

}  // namespace engine
