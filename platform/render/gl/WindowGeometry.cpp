/*
 * Works out the window's opening size, where the picture sits inside it, and how pointer positions
 * travel back to device pixels. WindowPixelToFraction builds on Letterbox, so a pointer is
 * measured against the same rectangle that the picture is drawn in. Its result, a fraction with y
 * down, is the kind of input WindowFractionToDevicePixels takes. The functions keep no state.
 */
#include "platform/render/gl/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace render {

PixelSize FitWindowSize(PixelSize device, PixelSize usableArea) {
    if (device.width <= 0 || device.height <= 0) {
        return {1, 1};
    }
    // The smallest ratio wins, so both sides shrink alike. With no usable area given, a 1080x1950
    // device gets min(1.0, 975 / 1950) = 0.5 and a 540x975 window.
    double scale = std::min(1.0, static_cast<double>(kPreferredWindowHeight) / device.height);
    if (usableArea.width > 0 && usableArea.height > 0) {
        const int roomWidth = std::max(1, usableArea.width - kDisplayMargin);
        const int roomHeight = std::max(1, usableArea.height - kDisplayMargin);
        scale = std::min({scale, static_cast<double>(roomWidth) / device.width,
                          static_cast<double>(roomHeight) / device.height});
    }
    const auto scaled = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::lround(pixels * scale)));
    };
    return {scaled(device.width), scaled(device.height)};
}

engine::Vector2 WindowFractionToDevicePixels(float fractionX, float fractionY, PixelSize device) {
    return {fractionX * static_cast<float>(device.width),
            (1.0f - fractionY) * static_cast<float>(device.height)};
}

PixelRect Letterbox(PixelSize window, PixelSize device) {
    if (window.width <= 0 || window.height <= 0 || device.width <= 0 || device.height <= 0) {
        return {0, 0, std::max(0, window.width), std::max(0, window.height)};
    }
    // A 500x1000 device in a 1000x800 window gets min(2.0, 0.8) = 0.8, so a 400x800 picture at x =
    // 300, y = 0.
    const double scale = std::min(static_cast<double>(window.width) / device.width,
                                  static_cast<double>(window.height) / device.height);
    const int width = std::clamp(static_cast<int>(std::lround(device.width * scale)), 1, window.width);
    const int height = std::clamp(static_cast<int>(std::lround(device.height * scale)), 1, window.height);
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

engine::Vector2 WindowPixelToFraction(int x, int y, PixelSize window, PixelSize device) {
    const PixelRect picture = Letterbox(window, device);
    // Letterbox can return a zero side for an empty window; the floor of 1 avoids dividing by
    // zero.
    const float width = static_cast<float>(std::max(1, picture.width));
    const float height = static_cast<float>(std::max(1, picture.height));
    return {std::clamp((static_cast<float>(x - picture.x) + 0.5f) / width, 0.0f, 1.0f),
            std::clamp((static_cast<float>(y - picture.y) + 0.5f) / height, 0.0f, 1.0f)};
}

}  // namespace render
