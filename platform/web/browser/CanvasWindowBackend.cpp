#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlWindowBackend.h"
#include "platform/render/gl/WindowFrame.h"
#include "platform/web/browser/BrowserInput.h"

namespace render {

namespace {

// The page's canvas (web/page/index.html), which fills the page.
constexpr const char* kCanvas = "#canvas";

// The canvas's size on the page, in CSS pixels.
PixelSize CssSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

}  // namespace

struct GlWindowBackend::State {
    explicit State(PixelSize screen) : device(screen), input(kCanvas, screen) {}

    PixelSize device;
    web::BrowserInput input;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    PixelSize drawable;

    // The drawing buffer follows the canvas's size on the page in device pixels, so that the picture
    // stays sharp on a phone's dense screen and after the page turns or is resized.
    void FitDrawable() {
        const PixelSize css = CssSize();
        const double ratio = emscripten_get_device_pixel_ratio();
        const PixelSize wanted{std::max(1, static_cast<int>(std::lround(css.width * ratio))),
                               std::max(1, static_cast<int>(std::lround(css.height * ratio)))};
        if (wanted != drawable) {
            emscripten_set_canvas_element_size(kCanvas, wanted.width, wanted.height);
            drawable = wanted;
        }
    }
};

GlWindowResult GlWindowBackend::Create(const engine::DeviceProfile& device, std::string_view /*title*/) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        return {nullptr, "the browser offers no WebGL 2 on the page's canvas (error " +
                             std::to_string(static_cast<long>(context)) + ")"};
    }
    emscripten_webgl_make_context_current(context);
    auto state = std::make_unique<State>(PixelSize{device.width, device.height});
    state->context = context;
    state->FitDrawable();
    return {std::unique_ptr<GlWindowBackend>(new GlWindowBackend(std::move(state))), {}};
}

GlWindowBackend::GlWindowBackend(std::unique_ptr<State> state) : m_state(std::move(state)) {}

GlWindowBackend::~GlWindowBackend() {
    emscripten_webgl_destroy_context(m_state->context);
}

bool GlWindowBackend::PollEvents(engine::Input& input) {
    m_state->input.DeliverTo(input);
    m_state->FitDrawable();
    BeginWindowFrame(m_state->drawable, m_state->device);
    // A page is never closed from inside: leaving it ends everything at once.
    return true;
}

// The browser shows the canvas when the animation frame returns.
void GlWindowBackend::Present() {}

PixelSize GlWindowBackend::WindowSize() const {
    return CssSize();
}

}  // namespace render
