#pragma once

#include "platform/engine/Math.h"

namespace engine {

// Positions and deltas in screen pixels, origin bottom-left; the delta is the pointer's motion since
// the previous frame.
struct PointerEvent {
    Vector2 position;
    Vector2 delta;
};

// Interfaces a component implements to receive pointer events from the UiPointerRouter. Each event
// goes to the first object, from the UI element under the pointer up through its ancestors, that has
// an enabled component implementing the interface; every such component on that object receives it.

class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerPress(const PointerEvent& event) = 0;
};

// Sent to the receiver chosen when the pointer went down, wherever the pointer is when it goes up.
class PointerReleaseHandler {
public:
    virtual ~PointerReleaseHandler() = default;
    virtual void OnPointerRelease(const PointerEvent& event) = 0;
};

// Sent on each frame the pointer moves while it is down, to the receiver chosen when it went down.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnPointerDrag(const PointerEvent& event) = 0;
};

// Sent when the pointer goes up over the same receiver it went down on.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

}  // namespace engine
