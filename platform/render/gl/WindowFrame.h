#pragma once

#include "platform/render/gl/WindowGeometry.h"

namespace render {

// Starts a window's frame: the whole drawable cleared to the bars' colour, then the viewport set to the
// letterboxed picture of the device's shape, where the render systems draw.
void BeginWindowFrame(PixelSize drawable, PixelSize device);

}  // namespace render
