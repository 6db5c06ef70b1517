/*
 * Checks, case by case, how a point in CSS pixels on the canvas becomes a point on the game's
 * screen, whose y axis runs upwards. The picture keeps the game's shape in the middle of the
 * canvas, and a point on the bars around it counts as the nearest edge of the picture.
 */
#include "platform/web/CanvasGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace web {
namespace {

constexpr render::PixelSize kPhone{1080, 2340};

TEST(CanvasGeometryTest, CssPointsLandOnTheGamesScreenPixelsWhateverThePixelRatioAndShape) {
    struct Case {
        const char* name;
        engine::Vector2 css;
        CssSize canvas;
        render::PixelSize drawable;
        engine::Vector2 screen;
    };
    // For a canvas of 450 x 975 the scale is 1080 / 450 = 2.4, so (112.5, 243.75) gives x = 270
    // and y = 2340 - 585 = 1755. On a page 1000 wide each bar takes (1000 - 450) / 2 = 275, so x =
    // 990 would give 1716 and is held at 1080. A canvas of zero size must still give a finite
    // point.
    const std::vector<Case> cases = {
        {"phone shape, ratio 1, centre", {225.0f, 487.5f}, {450.0, 975.0}, {450, 975}, {540.0f, 1170.0f}},
        {"top-left corner is the screen's top", {0.0f, 0.0f}, {450.0, 975.0}, {450, 975}, {0.0f, 2340.0f}},
        {"bottom-right corner", {450.0f, 975.0f}, {450.0, 975.0}, {450, 975}, {1080.0f, 0.0f}},
        {"ratio 2 keeps CSS points", {112.5f, 243.75f}, {450.0, 975.0}, {900, 1950}, {270.0f, 1755.0f}},
        {"ratio 2.625 of a phone", {206.0f, 446.25f}, {411.4286, 891.4286}, {1080, 2340}, {540.75f, 1168.5f}},
        // A laptop page wider than the game: the picture is 450 wide in the middle of 1000.
        {"wide page, picture's left edge", {275.0f, 0.0f}, {1000.0, 975.0}, {1000, 975}, {0.0f, 2340.0f}},
        {"wide page, left bar counts as the edge",
         {100.0f, 975.0f},
         {1000.0, 975.0},
         {1000, 975},
         {0.0f, 0.0f}},
        {"wide page, right bar", {990.0f, 487.5f}, {1000.0, 975.0}, {1000, 975}, {1080.0f, 1170.0f}},
        {"wide page at ratio 2", {500.0f, 487.5f}, {1000.0, 975.0}, {2000, 1950}, {540.0f, 1170.0f}},
        // A page taller than the game: bars above and below.
        {"tall page, top bar", {225.0f, 10.0f}, {450.0, 1200.0}, {450, 1200}, {540.0f, 2340.0f}},
        {"canvas not laid out yet", {225.0f, 487.5f}, {0.0, 0.0}, {450, 975}, {540.0f, 1170.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector2 point = CanvasPointToScreen(c.css, c.canvas, c.drawable, kPhone);
        // The margin allows for rounded table values: 446.25 * 2.625 = 1171.41 puts y at 1168.59,
        // where the table says 1168.5.
        EXPECT_NEAR(point.x, c.screen.x, 0.75f);
        EXPECT_NEAR(point.y, c.screen.y, 0.75f);
    }
}

}  // namespace
}  // namespace web
