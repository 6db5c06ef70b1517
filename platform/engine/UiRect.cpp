/*
 * Finds where a UI object's rect lies by recursing up to the nearest canvas, then composing
 * layout, local move and local scale on the way back down. A Frame pairs a rect in the object's
 * own space with the mapping from that space to canvas units, so a scale reaches the children
 * without altering their layout numbers. Nothing is cached: each query walks the ancestors again
 * and sees the current anchors and transforms.
 */
#include "platform/engine/UiRect.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
constexpr Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Where an object's rect is, in the object's own space, and how that space maps to canvas units:
// canvas = local * scale + offset (per axis). A null canvas means the tree has none above it.
struct Frame {
    Rect rect;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{};
    const Canvas* canvas = nullptr;

    Vector2 ToCanvas(Vector2 point) const { return Times(point, scale) + offset; }
    Rect RectInCanvas() const {
        const Vector2 a = ToCanvas(rect.min);
        const Vector2 b = ToCanvas(rect.max);
        // A negative scale mirrors the rect; keep min below max.
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

bool IsUiObject(const SceneObject& object) {
    return object.GetComponent<Canvas>() != nullptr || object.GetComponent<UiRect>() != nullptr;
}

std::optional<Frame> FrameOf(const SceneObject& object);

// Plain objects in between are skipped, so their transforms do not affect the layout. The
// dereference holds because FrameOf gives a frame for whatever IsUiObject accepts.
Frame ParentFrameOf(const SceneObject& object) {
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (IsUiObject(*parent)) {
            return *FrameOf(*parent);
        }
    }
    return {};
}

std::optional<Frame> FrameOf(const SceneObject& object) {
    // A canvas takes precedence over a UiRect on the same object and ends the recursion, so a
    // nested canvas starts afresh from its own root rect.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return Frame{canvas->RootRect(), {1.0f, 1.0f}, {}, canvas};
    }
    const UiRect* uiRect = object.GetComponent<UiRect>();
    if (uiRect == nullptr) {
        return std::nullopt;
    }
    const Frame parent = ParentFrameOf(object);
    const Vector2 parentSize = parent.rect.Size();
    // On one axis, a parent from 0 to 200 with both anchors at 0.5 and offsets of -50 and 50 gives
    // a rect from 50 to 150.
    const Rect laidOut{parent.rect.min + Times(uiRect->AnchorMin(), parentSize) + uiRect->OffsetMin(),
                       parent.rect.min + Times(uiRect->AnchorMax(), parentSize) + uiRect->OffsetMax()};
    const Vector2 pivot = laidOut.min + Times(uiRect->Pivot(), laidOut.Size());

    // The transform maps this object's space into the parent's: p -> pivot + move + scale * (p - pivot).
    const Transform& transform = object.GetTransform();
    const Vector3 position = transform.LocalPosition();
    const Vector3 scale = transform.LocalScale();
    const Vector2 localScale{scale.x, scale.y};
    // The constant part of the mapping above. With pivot 100, move 10 and scale 2 it is 100 + 10 -
    // 200 = -90, so the pivot lands at 2 * 100 - 90 = 110 and an edge at 50 lands at 10.
    const Vector2 localOffset = pivot + Vector2{position.x, position.y} - Times(localScale, pivot);
    // The local mapping applies first and the parent's second, which is why the local offset is
    // multiplied by the parent's scale.
    return Frame{laidOut, Times(parent.scale, localScale), Times(parent.scale, localOffset) + parent.offset,
                 parent.canvas};
}

}  // namespace

Vector2 UiRect::OffsetMin() const {
    return m_anchoredPosition - Times(m_sizeDelta, m_pivot);
}

Vector2 UiRect::OffsetMax() const {
    return OffsetMin() + m_sizeDelta;
}

void UiRect::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
}

void UiRect::SetOffsetMin(Vector2 offset) {
    SetOffsets(offset, OffsetMax());
}

void UiRect::SetOffsetMax(Vector2 offset) {
    SetOffsets(OffsetMin(), offset);
}

// The inverse of OffsetMin and OffsetMax. The size must be set first, as the position is derived
// from it: offsets -30 and 70 with pivot 0.5 give size 100 and position -30 + 50 = 20.
void UiRect::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    m_sizeDelta = offsetMax - offsetMin;
    m_anchoredPosition = offsetMin + Times(m_sizeDelta, m_pivot);
}

Rect UiRect::RectInCanvas() const {
    // This object has a UiRect, so there is always a frame to dereference.
    return *CanvasRectOf(Object());
}

Rect UiRect::RectInPixels() const {
    return *PixelRectOf(Object());
}

std::optional<Rect> UiRect::CanvasRectOf(const SceneObject& object) {
    const std::optional<Frame> frame = FrameOf(object);
    return frame ? std::optional<Rect>(frame->RectInCanvas()) : std::nullopt;
}

std::optional<Rect> UiRect::PixelRectOf(const SceneObject& object) {
    const std::optional<Frame> frame = FrameOf(object);
    if (!frame) {
        return std::nullopt;
    }
    const Rect units = frame->RectInCanvas();
    if (frame->canvas == nullptr) {
        return units;
    }
    return Rect{frame->canvas->CanvasToPixels(units.min), frame->canvas->CanvasToPixels(units.max)};
}

}  // namespace engine
