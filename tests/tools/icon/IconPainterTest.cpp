/*
 * Paints a small icon in known colours and probes single points to see which part covers them,
 * then checks that the colours load from material files and that a missing file is reported by
 * name. The probes are fractions of the side, so they follow the layout rather than fixed pixels.
 */
#include "tools/icon/IconPainter.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"
#include "tools/icon/IconColours.h"

namespace {

constexpr int kSize = 64;

// The parts differ in colour, so an exact match identifies the part at a point.
const icon::IconColours kColours{
    {0.0f, 1.0f, 0.0f, 1.0f},
    {0.0f, 0.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {{{1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}}}};

// The colour at a fraction of the icon's side, to the nearest byte.
engine::Color At(const render::Image& image, float x, float y) {
    // The product is cut, not rounded: 0.72 of 64 is 46.08, giving pixel 46. A fraction of 1 would
    // land one past the edge.
    return image.At(static_cast<int>(x * kSize), static_cast<int>(y * kSize));
}

TEST(IconPainterTest, TheHoleLiesInTheFloorWithCubesAboutItAndTheCornersAreClear) {
    const render::Image image = icon::PaintIcon(kColours, kSize);
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    EXPECT_EQ(At(image, 0.01f, 0.01f).a, 0.0f);
    EXPECT_EQ(At(image, 0.5f, 0.72f), kColours.holeMouth);
    EXPECT_EQ(At(image, 0.5f, 0.81f), kColours.holeRim);
    // The floor, lightened towards the top, stays green.
    const engine::Color floor = At(image, 0.5f, 0.93f);
    // Lightening shifts the exact colour, so bounds are tested instead of equality.
    EXPECT_GT(floor.g, 0.9f);
    EXPECT_LT(floor.r, 0.1f);
    // The left face of each cube shows its own colour.
    EXPECT_EQ(At(image, 0.22f, 0.40f), kColours.cubes[0]);
    EXPECT_EQ(At(image, 0.66f, 0.33f), kColours.cubes[1]);
    EXPECT_EQ(At(image, 0.47f, 0.58f), kColours.cubes[2]);
}

TEST(IconPainterTest, TheColoursComeFromTheContentsMaterials) {
    const icon::IconColoursResult loaded = icon::LoadIconColours(KALO_SOURCE_RESOURCES);
    ASSERT_TRUE(loaded.colours.has_value()) << loaded.error;
    EXPECT_NE(loaded.colours->floor, loaded.colours->holeMouth);
    EXPECT_NE(loaded.colours->cubes[0], loaded.colours->cubes[1]);
}

TEST(IconPainterTest, AMissingMaterialIsNamed) {
    const testsupport::TempFolder folder;
    // Only the floor's material exists, so the error must name another one.
    folder.Write("Material/Floor_1.json", R"({"color": [0.5, 0.5, 0.5, 1.0]})");
    const icon::IconColoursResult loaded = icon::LoadIconColours(folder.Path());
    EXPECT_FALSE(loaded.colours.has_value());
    EXPECT_NE(loaded.error.find("Material/HolePart2_1"), std::string::npos) << loaded.error;
}

}  // namespace
