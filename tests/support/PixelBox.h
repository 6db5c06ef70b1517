#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UiRect.h"
#include "platform/render/Image.h"

namespace testsupport {

// The rows and columns of a captured frame covered by a UI object's rect, rows counted from the top.
struct PixelBox {
    int left, right, top, bottom;
};

inline PixelBox BoxOf(const engine::SceneObject& object, const render::Image& image,
                      const engine::Screen& screen) {
    const engine::Rect rect = *engine::UiRect::PixelRectOf(object);
    const float sx = static_cast<float>(image.width) / static_cast<float>(screen.Width());
    const float sy = static_cast<float>(image.height) / static_cast<float>(screen.Height());
    return {static_cast<int>(rect.min.x * sx), static_cast<int>(rect.max.x * sx),
            static_cast<int>(static_cast<float>(image.height) - rect.max.y * sy),
            static_cast<int>(static_cast<float>(image.height) - rect.min.y * sy)};
}

}  // namespace testsupport
