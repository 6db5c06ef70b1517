/*
 * Collects input as queued events and turns them into one frame's state. ApplyQueuedEvents swaps
 * the queue out, lets the hook edit the batch, then applies it in order, with pointer events first
 * offered to the overlay through TakenByOverlay. The went-down, went-up and key flags last one
 * frame, while position, held and pause state carry over.
 */
#include "platform/engine/Input.h"

#include <utility>
#include <vector>

namespace engine {

void Input::QueuePointerMove(Vector2 position) {
    m_queue.push_back({EventKind::Move, position, Key::Count});
}
void Input::QueuePointerDown(Vector2 position) {
    m_queue.push_back({EventKind::Down, position, Key::Count});
}
void Input::QueuePointerUp(Vector2 position) {
    m_queue.push_back({EventKind::Up, position, Key::Count});
}
void Input::QueueKeyDown(Key key) {
    m_queue.push_back({EventKind::Key, {}, key});
}

void Input::QueueApplicationPause(bool paused) {
    m_queue.push_back({paused ? EventKind::Pause : EventKind::Resume, {}, Key::Count});
}

bool Input::TakenByOverlay(PointerPhase phase, Vector2 position) {
    if (!m_overlay) {
        return false;
    }
    // The overlay is asked even while it holds a press, but its answer then cannot hand the event
    // back to the game.
    bool taken = m_overlay(phase, position) || m_overlayHoldsPress;
    if (phase == PointerPhase::Down && taken) {
        m_overlayHoldsPress = true;
    } else if (phase == PointerPhase::Up && m_overlayHoldsPress) {
        m_overlayHoldsPress = false;
        taken = true;
    }
    // The game sees its press end where it last saw the pointer, since the taken event's position
    // is not stored. Clearing held makes this happen once per press.
    if (taken && m_pointerHeld) {
        m_pointerHeld = false;
        m_pointerWentUp = true;
    }
    return taken;
}

void Input::ApplyQueuedEvents() {
    const bool wasPaused = m_applicationPaused;
    // Saved before the events are applied, so PointerDelta spans the whole frame: moves from x 10
    // to 14 to 19 give 9.
    m_previousPointerPosition = m_pointerPosition;
    m_pointerWentDown = false;
    m_pointerWentUp = false;
    m_keysDown.reset();
    // What the overlay queues while these are applied (closing an ad resumes the app) waits for the next
    // frame instead of being dropped.
    std::vector<InputEvent> events = std::exchange(m_queue, {});
    if (m_frameEventsHook) {
        m_frameEventsHook(events);
    }
    for (const InputEvent& event : events) {
        if (event.kind == EventKind::Move || event.kind == EventKind::Down || event.kind == EventKind::Up) {
            const PointerPhase phase = event.kind == EventKind::Move   ? PointerPhase::Move
                                       : event.kind == EventKind::Down ? PointerPhase::Down
                                                                       : PointerPhase::Up;
            if (TakenByOverlay(phase, event.position)) {
                continue;
            }
        }
        switch (event.kind) {
            case EventKind::Move:
                m_pointerPosition = event.position;
                break;
            case EventKind::Down:
                m_pointerPosition = event.position;
                // A Down and an Up in the same frame leave both went flags set and held false, so
                // a quick tap still shows.
                m_pointerWentDown = true;
                m_pointerHeld = true;
                break;
            case EventKind::Up:
                m_pointerPosition = event.position;
                m_pointerWentUp = true;
                m_pointerHeld = false;
                break;
            case EventKind::Key:
                // Key::Count is the bitset's size, so setting that bit would throw out_of_range.
                if (event.key < Key::Count) {
                    m_keysDown.set(static_cast<size_t>(event.key));
                }
                break;
            case EventKind::Pause:
            case EventKind::Resume:
                m_applicationPaused = event.kind == EventKind::Pause;
                break;
        }
    }
    m_applicationPauseChanged = m_applicationPaused != wasPaused;
}

}  // namespace engine
