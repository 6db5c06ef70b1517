#include "platform/web/browser/BrowserInput.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <array>
#include <utility>

#include "platform/web/CanvasGeometry.h"
#include "platform/web/DomKeys.h"

namespace web {

namespace {
// The canvas's place in the viewport, in CSS pixels: left, top, width, height.
EM_JS(void, kalo_canvas_client_rect, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
    HEAPF64[(out >> 3) + 0] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
});

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;
}  // namespace

// The browser calls these with the BrowserInput as user data, on the main thread between frames.
struct BrowserInput::Callbacks {
    static BrowserInput& Of(void* self) { return *static_cast<BrowserInput*>(self); }

    // Every changed touch point; true keeps the browser from scrolling, zooming and making mouse events
    // of it.
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* self) {
        BrowserInput& input = Of(self);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (!touch.isChanged) {
                continue;
            }
            const auto id = static_cast<int32_t>(touch.identifier);
            const engine::Vector2 point =
                input.ToScreen(static_cast<double>(touch.clientX), static_cast<double>(touch.clientY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                input.m_queue.TouchStarted(id, point);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.m_queue.TouchMoved(id, point);
            } else {
                input.m_queue.TouchEnded(id, point);
            }
        }
        return EM_TRUE;
    }

    // Presses on the canvas; moves and releases anywhere on the page, so that a drag that leaves the
    // canvas still ends.
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* self) {
        BrowserInput& input = Of(self);
        const engine::Vector2 point =
            input.ToScreen(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
        switch (type) {
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                input.m_queue.MousePressed(event->button, point);
                return EM_TRUE;
            case EMSCRIPTEN_EVENT_MOUSEUP:
                input.m_queue.MouseReleased(event->button, point);
                return EM_FALSE;
            default:
                input.m_queue.MouseMoved(point);
                return EM_FALSE;
        }
    }

    // A held key is one press, as on the desktop; keys the game reads do nothing else on the page.
    static EM_BOOL Key(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
        const auto key = KeyOfDomCode(event->code);
        if (!key) {
            return EM_FALSE;
        }
        if (!event->repeat) {
            Of(self).m_queue.KeyPressed(*key);
        }
        return EM_TRUE;
    }

    static EM_BOOL Visibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
        Of(self).m_queue.PageShown(!event->hidden);
        return EM_FALSE;
    }

    static EM_BOOL Focus(int type, const EmscriptenFocusEvent* /*event*/, void* self) {
        Of(self).m_queue.PageShown(type == EMSCRIPTEN_EVENT_FOCUS);
        return EM_FALSE;
    }

    // Registers every callback for `self`, or with null removes them again.
    static void Register(const char* canvas, void* self, bool on) {
        const auto touch = on ? &Touch : nullptr;
        const auto mouse = on ? &Mouse : nullptr;
        emscripten_set_touchstart_callback(canvas, self, EM_TRUE, touch);
        emscripten_set_touchmove_callback(canvas, self, EM_TRUE, touch);
        emscripten_set_touchend_callback(canvas, self, EM_TRUE, touch);
        emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, touch);
        emscripten_set_mousedown_callback(canvas, self, EM_TRUE, mouse);
        emscripten_set_mousemove_callback(kWindow, self, EM_TRUE, mouse);
        emscripten_set_mouseup_callback(kWindow, self, EM_TRUE, mouse);
        emscripten_set_keydown_callback(kWindow, self, EM_TRUE, on ? &Key : nullptr);
        emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? &Visibility : nullptr);
        emscripten_set_blur_callback(kWindow, self, EM_TRUE, on ? &Focus : nullptr);
        emscripten_set_focus_callback(kWindow, self, EM_TRUE, on ? &Focus : nullptr);
    }
};

BrowserInput::BrowserInput(std::string canvas, render::PixelSize screen)
    : m_canvas(std::move(canvas)), m_screen(screen) {
    Callbacks::Register(m_canvas.c_str(), this, true);
}

BrowserInput::~BrowserInput() {
    Callbacks::Register(m_canvas.c_str(), this, false);
}

engine::Vector2 BrowserInput::ToScreen(double clientX, double clientY) const {
    std::array<double, 4> rect{};
    kalo_canvas_client_rect(m_canvas.c_str(), rect.data());
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(m_canvas.c_str(), &width, &height);
    const engine::Vector2 css{static_cast<float>(clientX - rect[0]), static_cast<float>(clientY - rect[1])};
    return CanvasPointToScreen(css, {rect[2], rect[3]}, {width, height}, m_screen);
}

}  // namespace web
