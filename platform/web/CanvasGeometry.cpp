#include "platform/web/CanvasGeometry.h"

#include <algorithm>

namespace web {

namespace {
// Drawable pixels per CSS pixel along one side; a side not laid out yet counts as one to one.
double PixelRatio(int drawable, double css) {
    return drawable > 0 && css > 0.0 ? drawable / css : 1.0;
}

float FractionAlong(double drawablePoint, int pictureStart, int pictureLength) {
    const double fraction = (drawablePoint - pictureStart) / std::max(1, pictureLength);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}
}  // namespace

engine::Vector2 CanvasPointToScreen(engine::Vector2 cssPoint, CssSize canvas, render::PixelSize drawable,
                                    render::PixelSize screen) {
    const double x = cssPoint.x * PixelRatio(drawable.width, canvas.width);
    const double y = cssPoint.y * PixelRatio(drawable.height, canvas.height);
    const render::PixelRect picture = render::Letterbox(drawable, screen);
    return render::WindowFractionToDevicePixels(FractionAlong(x, picture.x, picture.width),
                                                FractionAlong(y, picture.y, picture.height), screen);
}

}  // namespace web
