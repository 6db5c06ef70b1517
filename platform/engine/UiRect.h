#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

namespace engine {

// The rectangle of a UI element, laid out against its parent's rectangle (the nearest ancestor with
// a UiRect or a Canvas; objects without either are passed through). Anchors are fractions of the
// parent rect; the pivot is a fraction of this rect. The five layout values are two views of the same
// four numbers per axis:
//   rect min = parentMin + anchorMin * parentSize + offsetMin
//   rect max = parentMin + anchorMax * parentSize + offsetMax
//   offsetMin = anchoredPosition - sizeDelta * pivot,  offsetMax = offsetMin + sizeDelta
// so anchoredPosition is the pivot's place relative to the anchors' point at the pivot fraction.
// The object's transform moves and scales the laid-out rect on top (local position x/y, local scale
// x/y around the pivot), children included, which is how game code nudges and pulses UI elements.
// Rotation and z are ignored.
class UiRect final : public Component {
public:
    static constexpr Vector2 kDefaultSize{100.0f, 100.0f};

    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;

    // Anchors and pivot keep the size delta and anchored position, so the rect follows them.
    void SetAnchorMin(Vector2 anchor) { m_anchorMin = anchor; }
    void SetAnchorMax(Vector2 anchor) { m_anchorMax = anchor; }
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    // Grows or shrinks around the pivot.
    void SetSizeDelta(Vector2 sizeDelta) { m_sizeDelta = sizeDelta; }
    void SetAnchoredPosition(Vector2 position) { m_anchoredPosition = position; }
    // Each moves one corner and keeps the other in place.
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    Rect RectInCanvas() const;
    Rect RectInPixels() const;

    // The rect of any UI object: a canvas object covers its canvas, other objects need a UiRect.
    // Without a canvas above, the layout is taken against an empty parent rect at the origin, one
    // pixel per unit.
    static std::optional<Rect> CanvasRectOf(const SceneObject& object);
    static std::optional<Rect> PixelRectOf(const SceneObject& object);

private:
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta = kDefaultSize;
    Vector2 m_anchoredPosition{};
};

}  // namespace engine
