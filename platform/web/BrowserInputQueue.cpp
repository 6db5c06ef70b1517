/*
 * Merges touch, mouse, key and page events into one ordered list and replays it into the engine's
 * input on request. Finger and mouse compete for a single pointer: m_holder records who pressed
 * first, and until that holder releases, other presses are dropped. DeliverTo empties the list but
 * leaves the holder alone, so a drag can span many frames.
 */
#include "platform/web/BrowserInputQueue.h"

namespace web {

using Kind = engine::InputEvent::Kind;

void BrowserInputQueue::Queue(engine::InputEvent event) {
    m_pending.push_back(event);
}

void BrowserInputQueue::TouchStarted(int32_t touch, engine::Vector2 point) {
    // A second finger is dropped, not remembered: if the first lifts while the second is still
    // down, the second stays ignored until it touches again.
    if (m_holder == Holder::Nobody) {
        m_holder = Holder::Finger;
        m_finger = touch;
        Queue({Kind::Down, point});
    }
}

void BrowserInputQueue::TouchMoved(int32_t touch, engine::Vector2 point) {
    if (m_holder == Holder::Finger && m_finger == touch) {
        Queue({Kind::Move, point});
    }
}

void BrowserInputQueue::TouchEnded(int32_t touch, engine::Vector2 point) {
    if (m_holder == Holder::Finger && m_finger == touch) {
        m_holder = Holder::Nobody;
        Queue({Kind::Up, point});
    }
}

void BrowserInputQueue::MousePressed(int button, engine::Vector2 point) {
    if (button == kMainButton && m_holder == Holder::Nobody) {
        m_holder = Holder::Mouse;
        Queue({Kind::Down, point});
    }
}

// A mouse moving while a finger holds the pointer (a laptop with a touch screen) would pull the hole
// away from the finger.
void BrowserInputQueue::MouseMoved(engine::Vector2 point) {
    // Moves also pass while nobody holds the pointer, so plain hovering reaches the engine.
    if (m_holder != Holder::Finger) {
        Queue({Kind::Move, point});
    }
}

void BrowserInputQueue::MouseReleased(int button, engine::Vector2 point) {
    // Only a press that took the pointer gets an Up: releasing a button whose press was ignored in
    // favour of a finger queues nothing.
    if (button == kMainButton && m_holder == Holder::Mouse) {
        m_holder = Holder::Nobody;
        Queue({Kind::Up, point});
    }
}

void BrowserInputQueue::KeyPressed(engine::Key key) {
    Queue({Kind::Key, {}, key});
}

void BrowserInputQueue::PageShown(bool shown) {
    Queue({shown ? Kind::Resume : Kind::Pause});
}

void BrowserInputQueue::DeliverTo(engine::Input& input) {
    for (const engine::InputEvent& event : m_pending) {
        switch (event.kind) {
            case Kind::Down:
                input.QueuePointerDown(event.position);
                break;
            case Kind::Move:
                input.QueuePointerMove(event.position);
                break;
            case Kind::Up:
                input.QueuePointerUp(event.position);
                break;
            case Kind::Pause:
            case Kind::Resume:
                input.QueueApplicationPause(event.kind == Kind::Pause);
                break;
            case Kind::Key:
                input.QueueKeyDown(event.key);
                break;
        }
    }
    m_pending.clear();
}

}  // namespace web
