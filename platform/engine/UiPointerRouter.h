#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerHandlers.h"

namespace engine {

class Engine;
class SceneObject;

// Turns the frame's pointer input into UI pointer events at the start of every frame. A press goes
// to the topmost graphic under the pointer that takes pointers (the one drawn last) and bubbles up
// from it to the first object with a handler for it; the drag, release and click receivers are
// chosen from the same element at that moment. Drags follow every move while the pointer is down,
// the release comes wherever the pointer goes up, and a click only when it goes up over the element
// whose click receiver is the one it went down on. Inactive objects and disabled components receive
// nothing; a handler that throws is logged and the others still run.
//
// Registers itself with the engine for its lifetime; whoever assembles the app keeps one next to
// the engine and destroys it first.
class UiPointerRouter final : public EngineSystem {
public:
    explicit UiPointerRouter(Engine& engine);
    ~UiPointerRouter() override;
    UiPointerRouter(const UiPointerRouter&) = delete;
    UiPointerRouter& operator=(const UiPointerRouter&) = delete;

    void OnFrameStart() override;

    // The topmost graphic under a point in screen pixels that takes pointers, or null.
    SceneObject* HitTest(Vector2 pixels) const;

private:
    void Press(const PointerEvent& event);
    void Drag(const PointerEvent& event);
    void Release(const PointerEvent& event);

    Engine& m_engine;
    bool m_pressing = false;
    Handle<SceneObject> m_dragReceiver;
    Handle<SceneObject> m_releaseReceiver;
    Handle<SceneObject> m_clickReceiver;
};

}  // namespace engine
