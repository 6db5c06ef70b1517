#pragma once

#include <string>

#include "platform/render/gl/WindowGeometry.h"
#include "platform/web/BrowserInputQueue.h"

namespace web {

// The page's touches, mouse and keys on the game's canvas, and the page being hidden or losing focus,
// turned into the engine's input: registered with the browser for the object's lifetime, held until
// the frame loop asks for them. html5.h takes callbacks away by event and target, so its destructor
// also takes away any other html5.h callback for these events on the canvas and the window. Needs
// Emscripten.
class BrowserInput {
public:
    // `canvas` is the canvas's CSS selector, such as "#canvas"; `screen` the game's screen in pixels.
    BrowserInput(std::string canvas, render::PixelSize screen);
    ~BrowserInput();
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // Called by the frame loop's PollEvents: queues what the page saw since the last frame.
    void DeliverTo(engine::Input& input) { m_queue.DeliverTo(input); }

private:
    struct Callbacks;

    // A point of the page's viewport (an event's clientX, clientY) in the game's screen pixels.
    engine::Vector2 ToScreen(double clientX, double clientY) const;

    std::string m_canvas;
    render::PixelSize m_screen;
    BrowserInputQueue m_queue;
};

}  // namespace web
