#pragma once

#include "platform/render/Image.h"
#include "tools/icon/IconColours.h"

namespace icon {

// The program's icon, `size` pixels square: the hole in the floor with cubes about it, one of them
// falling in, on a rounded tile whose corners are transparent.
render::Image PaintIcon(const IconColours& colours, int size);

}  // namespace icon
