#pragma once

#include "platform/engine/Math.h"

namespace render {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The tallest window opened by default: a phone-shaped window that fits an ordinary desktop screen.
inline constexpr int kPreferredWindowHeight = 975;
// Room kept free around the window for the desktop's own panels and title bar.
inline constexpr int kDisplayMargin = 32;

// The device's pixels scaled down, keeping their shape, to at most kPreferredWindowHeight tall and
// within `usableArea` less the margin; never scaled up, never smaller than one pixel. An empty
// usable area (unknown display) is ignored.
PixelSize FitWindowSize(PixelSize device, PixelSize usableArea);

// A rectangle of window or drawable pixels, from its top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest part of `window` with the device's shape, centred: the picture goes there and the bars
// either side stay empty, so that a window resized to another shape never stretches the game.
PixelRect Letterbox(PixelSize window, PixelSize device);

// A point given as a fraction of the window (0..1, origin at the top-left, y down) in device pixels
// with the origin at the bottom-left, y up: the coordinates the game's input reads.
engine::Vector2 WindowFractionToDevicePixels(float fractionX, float fractionY, PixelSize device);

// The centre of window pixel (x, y) as a fraction of the letterboxed picture in a window of `window`
// points; a point on a bar counts as the nearest edge of the picture.
engine::Vector2 WindowPixelToFraction(int x, int y, PixelSize window, PixelSize device);

}  // namespace render
