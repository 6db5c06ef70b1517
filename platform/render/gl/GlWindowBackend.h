#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Backend.h"
#include "platform/engine/Screen.h"
#include "platform/render/gl/WindowGeometry.h"

namespace render {

class GlWindowBackend;

struct GlWindowResult {
    std::unique_ptr<GlWindowBackend> backend;
    // Why no window could be opened, when `backend` is null.
    std::string error;
};

// A window with a GL context showing the device's screen scaled to fit: on the desktop an SDL window
// with OpenGL 3.3 core, on a web page the canvas with WebGL 2 (web/browser/CanvasWindowBackend.cpp).
// Each frame starts cleared (in PollEvents) so that the render systems draw over it; Present shows it.
class GlWindowBackend final : public engine::Backend {
public:
    // Opens the window, or reports why it cannot (no display, no OpenGL 3.3).
    static GlWindowResult Create(const engine::DeviceProfile& device, std::string_view title);

    ~GlWindowBackend() override;
    GlWindowBackend(const GlWindowBackend&) = delete;
    GlWindowBackend& operator=(const GlWindowBackend&) = delete;

    // Pointer (mouse or first finger) and keys go to `input` in device pixels, minimising or losing the
    // focus as the application pause; false once the window was closed.
    bool PollEvents(engine::Input& input) override;
    void Present() override;

    // The window's current size in screen points.
    PixelSize WindowSize() const;

private:
    struct State;

    explicit GlWindowBackend(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

}  // namespace render
