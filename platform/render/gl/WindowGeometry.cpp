#include "platform/render/gl/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace render {

PixelSize FitWindowSize(PixelSize device, PixelSize usableArea) {
    if (device.width <= 0 || device.height <= 0) {
        return {1, 1};
    }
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

engine::Vector2 WindowPixelToFraction(int x, int y, PixelSize window) {
    const float width = static_cast<float>(std::max(1, window.width));
    const float height = static_cast<float>(std::max(1, window.height));
    return {(static_cast<float>(x) + 0.5f) / width, (static_cast<float>(y) + 0.5f) / height};
}

}  // namespace render
