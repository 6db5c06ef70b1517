#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Input.h"

namespace web {

// What the page's event callbacks saw since the last frame, held until the frame loop hands it to the
// engine's input. The first finger down is the pointer until it lifts, as in the desktop window; the
// left mouse button is the pointer where there is no finger. Points are already in screen pixels.
class BrowserInputQueue {
public:
    // The DOM's number for the main (left) mouse button.
    static constexpr int kMainButton = 0;

    void TouchStarted(int32_t touch, engine::Vector2 point);
    void TouchMoved(int32_t touch, engine::Vector2 point);
    // Lifted or cancelled by the browser.
    void TouchEnded(int32_t touch, engine::Vector2 point);
    void MousePressed(int button, engine::Vector2 point);
    void MouseMoved(engine::Vector2 point);
    void MouseReleased(int button, engine::Vector2 point);
    void KeyPressed(engine::Key key);
    // The tab hidden or the window's focus lost pauses the application; back again resumes it.
    void PageShown(bool shown);

    // Queues what was seen, in order, for the engine's next frame.
    void DeliverTo(engine::Input& input);

private:
    enum class Holder : uint8_t { Nobody, Mouse, Finger };

    void Queue(engine::InputEvent event);

    std::vector<engine::InputEvent> m_pending;
    Holder m_holder = Holder::Nobody;
    int32_t m_finger = 0;
};

}  // namespace web
