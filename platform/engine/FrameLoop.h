#pragma once

#include <functional>

namespace engine {

// Drives a run's frames: `frame` runs once per frame until it returns false, then `stopped` runs once.
// On the desktop this is a plain loop and returns after `stopped`. In a browser the page's animation
// frames call `frame`, so this returns at once and the loop goes on after it: whatever the two
// functions use must be owned by them, not by the caller's stack.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> stopped);

}  // namespace engine
