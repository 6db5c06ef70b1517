#include <emscripten.h>

#include <memory>
#include <utility>

#include "platform/engine/FrameLoop.h"
#include "platform/web/browser/BrowserStorage.h"

namespace engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> stopped;
};

// The one loop of the page, from RunFrameLoop until its last frame.
std::unique_ptr<Loop>& Running() {
    static std::unique_ptr<Loop> running;
    return running;
}

// The page is told, so that a game that stopped (the autopilot done) does not look hung.
EM_JS(void, TellPageStopped, (), {
    if (Module.kaloStopped) {
        Module.kaloStopped();
    }
});

void AnimationFrame() {
    if (Running()->frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    // Taken out first: `stopped` may end what owns the game, and the loop is gone by then.
    const std::unique_ptr<Loop> ended = std::move(Running());
    ended->stopped();
    TellPageStopped();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> stopped) {
    // The data folder is copied back to the browser after writes for the rest of the page's life, past
    // the loop's end, so that the last writes of a run are kept too.
    static web::BrowserStorage storage;
    Running() = std::make_unique<Loop>(Loop{std::move(frame), std::move(stopped)});
    // Paced by the browser's animation frames; main returns and the page's event loop goes on.
    emscripten_set_main_loop(AnimationFrame, 0, false);
}

}  // namespace engine
