/*
 * Checks the arithmetic that ties a desktop window to the simulated device: the window's size, the
 * place of the picture inside it, and the path from a window pixel to a fraction and on to a
 * device pixel. The functions are called with plain numbers and need no window or GL context.
 * Window coordinates run down from the top left while device pixels run up from the bottom left,
 * so several cases exist to pin the vertical flip.
 */
#include "platform/render/gl/WindowGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using render::PixelSize;

struct FitCase {
    std::string name;
    PixelSize device;
    PixelSize usable;
    PixelSize expected;
};

// The height aims at 975 and the shape is kept: 540 x 1170 scales by 975 / 1170 to 450 x 975. A
// known display leaves 32 pixels free, so a height of 768 allows 736, and a width of 532 allows
// 500. Sizes round to the nearest pixel: 1620 x 2160 at width 500 is 666.7 high, hence 667.
TEST(WindowGeometryTest, WindowIsTheDeviceScaledToFitThePreferredHeightAndTheDisplay) {
    const std::vector<FitCase> cases = {
        {"desktop profile on a large display", {540, 1170}, {1920, 1080}, {450, 975}},
        {"desktop profile, display unknown", {540, 1170}, {0, 0}, {450, 975}},
        {"desktop profile on a short display", {540, 1170}, {1024, 768}, {340, 736}},
        {"tall phone on a large display", {1080, 2340}, {3840, 2160}, {450, 975}},
        {"tablet keeps its wider shape", {1620, 2160}, {3840, 2160}, {731, 975}},
        {"narrow display limits the width", {1620, 2160}, {532, 2000}, {500, 667}},
        {"small device is never scaled up", {360, 640}, {1920, 1080}, {360, 640}},
        {"degenerate device gives one pixel", {0, 0}, {1920, 1080}, {1, 1}},
    };
    for (const FitCase& fit : cases) {
        EXPECT_EQ(render::FitWindowSize(fit.device, fit.usable), fit.expected) << fit.name;
    }
}

struct PointCase {
    std::string name;
    float fractionX;
    float fractionY;
    engine::Vector2 expected;
};

// The y fraction is measured from the top and turned over: 0.9 down leaves 0.1 of 1170, which is
// 117.
TEST(WindowGeometryTest, WindowFractionsBecomeDevicePixelsFromTheBottomLeft) {
    const PixelSize device{540, 1170};
    const std::vector<PointCase> cases = {
        {"top-left corner", 0.0f, 0.0f, {0.0f, 1170.0f}},
        {"bottom-right corner", 1.0f, 1.0f, {540.0f, 0.0f}},
        {"centre", 0.5f, 0.5f, {270.0f, 585.0f}},
        {"near the bottom-left", 0.1f, 0.9f, {54.0f, 117.0f}},
    };
    for (const PointCase& point : cases) {
        const engine::Vector2 pixels =
            render::WindowFractionToDevicePixels(point.fractionX, point.fractionY, device);
        EXPECT_NEAR(pixels.x, point.expected.x, 1e-3f) << point.name;
        EXPECT_NEAR(pixels.y, point.expected.y, 1e-3f) << point.name;
    }
}

// Half a pixel is added before dividing, so the first and last pixels give fractions just inside 0
// and 1. Using one size for window and device rules out bars.
TEST(WindowGeometryTest, WindowPixelsAreTakenAtTheirCentres) {
    const PixelSize window{450, 975};
    const engine::Vector2 first = render::WindowPixelToFraction(0, 0, window, window);
    EXPECT_FLOAT_EQ(first.x, 0.5f / 450.0f);
    EXPECT_FLOAT_EQ(first.y, 0.5f / 975.0f);
    const engine::Vector2 last = render::WindowPixelToFraction(449, 974, window, window);
    EXPECT_FLOAT_EQ(last.x, 449.5f / 450.0f);
    EXPECT_FLOAT_EQ(last.y, 974.5f / 975.0f);
}

// The tighter side sets the scale and the spare space is halved: 900 - 450 leaves 225 on each
// side, 1475 - 975 leaves 250 above and below. An empty window gives an empty picture.
TEST(WindowGeometryTest, PictureKeepsTheDevicesShapeCentredInAWindowOfAnotherShape) {
    const PixelSize device{540, 1170};
    const struct {
        const char* name;
        PixelSize window;
        render::PixelRect picture;
    } cases[] = {
        {"same shape, larger", {1080, 2340}, {0, 0, 1080, 2340}},
        {"wider: bars left and right", {900, 975}, {225, 0, 450, 975}},
        {"taller: bars above and below", {450, 1475}, {0, 250, 450, 975}},
        {"empty window", {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render::Letterbox(c.window, device), c.picture);
    }
}

TEST(WindowGeometryTest, MouseInAResizedWindowPointsAtThePictureAndABarAtItsEdge) {
    // Twice as wide as the phone's shape: the picture is the middle half.
    const PixelSize window{900, 975};
    const PixelSize device{540, 1170};
    const engine::Vector2 fraction = render::WindowPixelToFraction(449, 487, window, device);
    const engine::Vector2 pixels = render::WindowFractionToDevicePixels(fraction.x, fraction.y, device);
    // Pixel 449 has its centre at 449.5, which is 224.5 into the picture after the 225 pixel bar,
    // or 269.4 device pixels.
    EXPECT_NEAR(pixels.x, (449.5f - 225.0f) * 540.0f / 450.0f, 1e-3f);
    EXPECT_NEAR(pixels.y, (975.0f - 487.5f) * 1170.0f / 975.0f, 1e-3f);
    // Pixels 10 and 890 lie in the left and right bars, and their fractions are held at 0 and 1
    // instead of running past the picture.
    EXPECT_FLOAT_EQ(render::WindowPixelToFraction(10, 487, window, device).x, 0.0f);
    EXPECT_FLOAT_EQ(render::WindowPixelToFraction(890, 487, window, device).x, 1.0f);
}

}  // namespace
