#include "platform/render/gl/GlWindowBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Input.h"
#include "platform/engine/OnDemandLibrary.h"
#include "platform/render/gl/WindowFrame.h"

namespace render {

namespace {

constexpr int kGlMajorVersion = 3;
constexpr int kGlMinorVersion = 3;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;
// Without a working vsync (a virtual display, a driver that ignores it) the loop would spin; no frame
// is shown sooner than this after the previous one.
constexpr double kMinFrameSeconds = 1.0 / 60.0;

std::string SdlError(std::string_view what) {
    return std::string(what) + ": " + KALO_SDL(SDL_GetError)();
}

// SDL falls back on video drivers that show nothing at all; a window there is no window. They are
// used only when asked for by name through SDL_VIDEODRIVER.
bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Without either variable libwayland has nowhere to look for a compositor and complains on stderr.
bool MayReachWayland() {
    return KALO_SDL(SDL_getenv)("WAYLAND_DISPLAY") != nullptr ||
           KALO_SDL(SDL_getenv)("XDG_RUNTIME_DIR") != nullptr;
}

// SDL's video subsystem on a driver that shows a window, for the lifetime of the window. SDL counts
// subsystem users, so audio may share SDL.
class VideoSubsystem {
public:
    VideoSubsystem() {
        if (KALO_SDL(SDL_getenv)("SDL_VIDEODRIVER") != nullptr) {
            m_started = KALO_SDL(SDL_InitSubSystem)(SDL_INIT_VIDEO) == 0;
            m_error = m_started ? "" : KALO_SDL(SDL_GetError)();
            return;
        }
        for (int i = 0; i < KALO_SDL(SDL_GetNumVideoDrivers)() && !m_started; ++i) {
            const std::string_view driver = KALO_SDL(SDL_GetVideoDriver)(i);
            if (ShowsNothing(driver) || (driver == "wayland" && !MayReachWayland())) {
                continue;
            }
            KALO_SDL(SDL_SetHint)(SDL_HINT_VIDEODRIVER, KALO_SDL(SDL_GetVideoDriver)(i));
            m_started = KALO_SDL(SDL_InitSubSystem)(SDL_INIT_VIDEO) == 0;
            if (!m_started) {
                m_error += (m_error.empty() ? "" : ", ") + std::string(KALO_SDL(SDL_GetError)());
            }
        }
        KALO_SDL(SDL_ResetHint)(SDL_HINT_VIDEODRIVER);
        if (!m_started && m_error.empty()) {
            m_error = "SDL has no video driver for a display";
        }
    }
    ~VideoSubsystem() {
        if (m_started) {
            KALO_SDL(SDL_QuitSubSystem)(SDL_INIT_VIDEO);
        }
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool Started() const { return m_started; }
    // Why no driver started, one reason per driver tried.
    const std::string& Error() const { return m_error; }

private:
    bool m_started = false;
    std::string m_error;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { KALO_SDL(SDL_DestroyWindow)(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

class GlContext {
public:
    explicit GlContext(SDL_Window* window) : m_context(KALO_SDL(SDL_GL_CreateContext)(window)) {}
    ~GlContext() {
        if (m_context != nullptr) {
            KALO_SDL(SDL_GL_DeleteContext)(m_context);
        }
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    bool Created() const { return m_context != nullptr; }

private:
    SDL_GLContext m_context;
};

std::optional<engine::Key> MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (code - SDLK_0));
    }
    switch (code) {
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        case SDLK_UP:
            return engine::Key::Up;
        case SDLK_DOWN:
            return engine::Key::Down;
        default:
            return std::nullopt;
    }
}

// Minimised, hidden or unfocused pauses; restored, shown or focused again resumes; other window changes
// say nothing.
std::optional<bool> PauseOf(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return false;
        default:
            return std::nullopt;
    }
}

PixelSize UsableDisplayArea() {
    SDL_Rect bounds{};
    if (KALO_SDL(SDL_GetDisplayUsableBounds)(0, &bounds) != 0) {
        return {};
    }
    return {bounds.w, bounds.h};
}

void SetContextAttributes() {
    KALO_SDL(SDL_GL_SetAttribute)(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajorVersion);
    KALO_SDL(SDL_GL_SetAttribute)(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinorVersion);
    KALO_SDL(SDL_GL_SetAttribute)(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    KALO_SDL(SDL_GL_SetAttribute)(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    KALO_SDL(SDL_GL_SetAttribute)(SDL_GL_DOUBLEBUFFER, 1);
    KALO_SDL(SDL_GL_SetAttribute)(SDL_GL_DEPTH_SIZE, kDepthBits);
    KALO_SDL(SDL_GL_SetAttribute)(SDL_GL_STENCIL_SIZE, kStencilBits);
}

}  // namespace

// Members are declared in the order they are made, so that they go in reverse: context, window, video.
struct GlWindowBackend::State {
    explicit State(const engine::DeviceProfile& profile) : device{profile.width, profile.height} {}

    PixelSize device;
    VideoSubsystem video;
    WindowPtr window;
    std::unique_ptr<GlContext> context;
    std::optional<SDL_FingerID> finger;  // the first finger down acts as the pointer
    Uint64 lastPresent = 0;
    bool closed = false;

    PixelSize Points() const {
        int width = 0;
        int height = 0;
        KALO_SDL(SDL_GetWindowSize)(window.get(), &width, &height);
        return {width, height};
    }
    engine::Vector2 MousePoint(int x, int y) const {
        const engine::Vector2 fraction = WindowPixelToFraction(x, y, Points(), device);
        return WindowFractionToDevicePixels(fraction.x, fraction.y, device);
    }
    // SDL gives a finger as a fraction of the whole window.
    engine::Vector2 FingerPoint(const SDL_TouchFingerEvent& touch) const {
        const PixelSize points = Points();
        return MousePoint(static_cast<int>(touch.x * static_cast<float>(points.width)),
                          static_cast<int>(touch.y * static_cast<float>(points.height)));
    }
    void Translate(const SDL_Event& event, engine::Input& input);
};

void GlWindowBackend::State::Translate(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            closed = true;
            break;
        // Going to the background is the application pause; the engine tells the components once per
        // change, so a minimise that also takes the focus pauses once.
        case SDL_WINDOWEVENT:
            if (const auto paused = PauseOf(event.window.event)) {
                input.QueueApplicationPause(*paused);
            }
            break;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            input.QueueApplicationPause(event.type == SDL_APP_DIDENTERBACKGROUND);
            break;
        // SDL also reports touches as mouse events marked with SDL_TOUCH_MOUSEID; the finger
        // events below handle those.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerMove(MousePoint(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const engine::Vector2 point = MousePoint(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.QueuePointerDown(point);
                } else {
                    input.QueuePointerUp(point);
                }
            }
            break;
        case SDL_FINGERDOWN:
            if (!finger) {
                finger = event.tfinger.fingerId;
                input.QueuePointerDown(FingerPoint(event.tfinger));
            }
            break;
        case SDL_FINGERMOTION:
            if (finger == event.tfinger.fingerId) {
                input.QueuePointerMove(FingerPoint(event.tfinger));
            }
            break;
        case SDL_FINGERUP:
            if (finger == event.tfinger.fingerId) {
                finger.reset();
                input.QueuePointerUp(FingerPoint(event.tfinger));
            }
            break;
        case SDL_KEYDOWN:
            // A held key is one press: the game reads presses, not the keyboard's auto-repeat.
            if (event.key.repeat == 0) {
                if (const auto key = MapKey(event.key.keysym.sym)) {
                    input.QueueKeyDown(*key);
                }
            }
            break;
        default:
            break;
    }
}

GlWindowResult GlWindowBackend::Create(const engine::DeviceProfile& device, std::string_view title) {
    if (const std::string& error = engine::SdlLibrary().Open(); !error.empty()) {
        return {nullptr, error};
    }
    auto state = std::make_unique<State>(device);
    if (!state->video.Started()) {
        return {nullptr, state->video.Error()};
    }
    SetContextAttributes();
    const PixelSize size = FitWindowSize(state->device, UsableDisplayArea());
    const std::string windowTitle(title);
    state->window.reset(KALO_SDL(SDL_CreateWindow)(
        windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!state->window) {
        return {nullptr, SdlError("cannot open a window")};
    }
    state->context = std::make_unique<GlContext>(state->window.get());
    if (!state->context->Created()) {
        return {nullptr, SdlError("cannot create an OpenGL 3.3 core context")};
    }
    if (epoxy_gl_version() < kGlMajorVersion * 10 + kGlMinorVersion) {
        return {nullptr, "OpenGL 3.3 is not available (the driver offers " +
                             std::to_string(epoxy_gl_version() / 10) + "." +
                             std::to_string(epoxy_gl_version() % 10) + ")"};
    }
    // Vsync where the driver offers it; Present paces the frames where it does not.
    KALO_SDL(SDL_GL_SetSwapInterval)(1);
    return {std::unique_ptr<GlWindowBackend>(new GlWindowBackend(std::move(state))), {}};
}

GlWindowBackend::GlWindowBackend(std::unique_ptr<State> state) : m_state(std::move(state)) {}

GlWindowBackend::~GlWindowBackend() = default;

bool GlWindowBackend::PollEvents(engine::Input& input) {
    SDL_Event event;
    while (KALO_SDL(SDL_PollEvent)(&event) != 0) {
        m_state->Translate(event, input);
    }
    int width = 0;
    int height = 0;
    KALO_SDL(SDL_GL_GetDrawableSize)(m_state->window.get(), &width, &height);
    BeginWindowFrame({width, height}, m_state->device);
    return !m_state->closed;
}

void GlWindowBackend::Present() {
    KALO_SDL(SDL_GL_SwapWindow)(m_state->window.get());
    const Uint64 frequency = KALO_SDL(SDL_GetPerformanceFrequency)();
    const Uint64 earliest = m_state->lastPresent + static_cast<Uint64>(kMinFrameSeconds * frequency);
    const Uint64 now = KALO_SDL(SDL_GetPerformanceCounter)();
    if (m_state->lastPresent != 0 && now < earliest) {
        KALO_SDL(SDL_Delay)(static_cast<Uint32>((earliest - now) * 1000 / frequency));
    }
    m_state->lastPresent = KALO_SDL(SDL_GetPerformanceCounter)();
}

PixelSize GlWindowBackend::WindowSize() const {
    int width = 0;
    int height = 0;
    KALO_SDL(SDL_GetWindowSize)(m_state->window.get(), &width, &height);
    return {width, height};
}

}  // namespace render
