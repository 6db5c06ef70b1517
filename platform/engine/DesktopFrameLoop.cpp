/*
 * Blocks, running frames back to back until one returns false, then calls stopped once.
 */
#include "platform/engine/FrameLoop.h"

namespace engine {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> stopped) {
    while (frame()) {
    }
    stopped();
}

}  // namespace engine
