#pragma once

#include "platform/engine/Math.h"
#include "platform/render/gl/WindowGeometry.h"

namespace web {

// A size in CSS pixels, which need not be whole.
struct CssSize {
    double width = 0.0;
    double height = 0.0;
};

// A point in CSS pixels from the canvas's top-left corner, in the game's screen pixels with the origin
// at the bottom-left. The canvas shows `drawable` pixels over `canvas` CSS pixels (the device pixel ratio
// between them), and the game's picture is letterboxed in its drawable as in a desktop window; a point
// on a bar counts as the nearest edge of the picture.
engine::Vector2 CanvasPointToScreen(engine::Vector2 cssPoint, CssSize canvas, render::PixelSize drawable,
                                    render::PixelSize screen);

}  // namespace web
