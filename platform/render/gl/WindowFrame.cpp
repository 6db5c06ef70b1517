#include "platform/render/gl/WindowFrame.h"

#include <array>

#include "platform/render/gl/GlApi.h"

namespace render {

namespace {
// The bars beside the picture when the window's shape is not the phone's.
constexpr std::array<float, 4> kClearColour{0.07f, 0.07f, 0.09f, 1.0f};
}  // namespace

void BeginWindowFrame(PixelSize drawable, PixelSize device) {
    glViewport(0, 0, drawable.width, drawable.height);
    glClearColor(kClearColour[0], kClearColour[1], kClearColour[2], kClearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The frame is drawn in the picture only; GL counts rows from the bottom.
    const PixelRect picture = Letterbox(drawable, device);
    glViewport(picture.x, drawable.height - picture.y - picture.height, picture.width, picture.height);
}

}  // namespace render
