#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class Key : uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Count
};

// One queued input event as the frame loop applies it. `position` is for pointer events, `key` for key
// presses.
struct InputEvent {
    enum class Kind : uint8_t { Move, Down, Up, Key, Pause, Resume };
    Kind kind;
    Vector2 position{};
    Key key = Key::Count;

    bool operator==(const InputEvent&) const = default;
};

// Pointer, keyboard and application-pause state for the current frame. The window backend, the tests
// and the autopilot all feed it through the same queue; the queue is applied once at the start of every
// frame. Pointer positions are in screen pixels with the origin at the bottom-left corner.
class Input {
public:
    enum class PointerPhase : uint8_t { Move, Down, Up };
    // Something the platform draws over the game (an ad) that takes pointer events before the game does:
    // asked about every queued pointer event, true keeps it from the game. The moves and the release of
    // a press it took are kept from the game too, and a press the game held when the overlay starts
    // taking events is released for the game, as a phone cancels a touch.
    using PointerOverlay = std::function<bool(PointerPhase phase, Vector2 position)>;
    void SetPointerOverlay(PointerOverlay overlay) { m_overlay = std::move(overlay); }

    // Feeding: each call queues an event for the next frame.
    void QueuePointerMove(Vector2 position);
    void QueuePointerDown(Vector2 position);
    void QueuePointerUp(Vector2 position);
    void QueueKeyDown(Key key);
    // The application went to the background (minimised, lost focus) or came back.
    void QueueApplicationPause(bool paused);

    Vector2 PointerPosition() const { return m_pointerPosition; }
    Vector2 PointerDelta() const { return m_pointerPosition - m_previousPointerPosition; }
    bool PointerWentDown() const { return m_pointerWentDown; }
    bool PointerHeld() const { return m_pointerHeld; }
    bool PointerWentUp() const { return m_pointerWentUp; }
    bool KeyWentDown(Key key) const { return m_keysDown.test(static_cast<size_t>(key)); }
    bool ApplicationPaused() const { return m_applicationPaused; }
    // The pause state differs from the previous frame's; a pause and a return within one frame cancel.
    bool ApplicationPauseChanged() const { return m_applicationPauseChanged; }

    // Sees each frame's queued events, from every source, just before they are applied, and may replace
    // them: a recording keeps a copy, a replay puts the recorded ones in their place.
    using FrameEventsHook = std::function<void(std::vector<InputEvent>& events)>;
    void SetFrameEventsHook(FrameEventsHook hook) { m_frameEventsHook = std::move(hook); }

    // Called by the engine at the start of a frame.
    void ApplyQueuedEvents();

private:
    using EventKind = InputEvent::Kind;

    bool TakenByOverlay(PointerPhase phase, Vector2 position);

    std::vector<InputEvent> m_queue;
    PointerOverlay m_overlay;
    FrameEventsHook m_frameEventsHook;
    bool m_overlayHoldsPress = false;
    Vector2 m_pointerPosition{};
    Vector2 m_previousPointerPosition{};
    bool m_pointerWentDown = false;
    bool m_pointerHeld = false;
    bool m_pointerWentUp = false;
    bool m_applicationPaused = false;
    bool m_applicationPauseChanged = false;
    std::bitset<static_cast<size_t>(Key::Count)> m_keysDown;
};

}  // namespace engine
