/*
 * Checks ParseHtmlColor from both sides: a table of accepted texts with their expected channels,
 * and a list of texts that must give an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/HtmlColor.h"

namespace {

using engine::Color;
using KaloGame::ParseHtmlColor;

// Neighbouring byte values are about 0.0039 apart once divided by 255, so this absorbs float
// rounding yet still catches a channel that is off by one.
constexpr float kTolerance = 1e-6f;

struct ColorCase {
    std::string_view text;
    Color expected;
};

class HtmlColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HtmlColorTest, ParsesTheColour) {
    const std::optional<Color> color = ParseHtmlColor(GetParam().text);
    // Must be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(color) << GetParam().text;
    EXPECT_NEAR(color->r, GetParam().expected.r, kTolerance) << GetParam().text;
    EXPECT_NEAR(color->g, GetParam().expected.g, kTolerance) << GetParam().text;
    EXPECT_NEAR(color->b, GetParam().expected.b, kTolerance) << GetParam().text;
    EXPECT_NEAR(color->a, GetParam().expected.a, kTolerance) << GetParam().text;
}

// Short forms double each digit: in "#F0A8" the A becomes AA, 170, and the 8 becomes 88, 136.
// Alpha is 1 when the text gives none, and names match in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlColorTest,
    ::testing::Values(ColorCase{"#FFD700", {1.0f, 215 / 255.0f, 0.0f, 1.0f}},
                      ColorCase{"#ffd700", {1.0f, 215 / 255.0f, 0.0f, 1.0f}},
                      ColorCase{"#1E90FF80", {30 / 255.0f, 144 / 255.0f, 1.0f, 128 / 255.0f}},
                      ColorCase{"#F0A", {1.0f, 0.0f, 170 / 255.0f, 1.0f}},
                      ColorCase{"#F0A8", {1.0f, 0.0f, 170 / 255.0f, 136 / 255.0f}},
                      ColorCase{"red", {1.0f, 0.0f, 0.0f, 1.0f}},
                      ColorCase{"Gold", {1.0f, 215 / 255.0f, 0.0f, 1.0f}},
                      ColorCase{"GREY", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f}},
                      ColorCase{"cyan", {0.0f, 1.0f, 1.0f, 1.0f}}));

// Covers digit counts other than 3, 4, 6 and 8, digits that are not hexadecimal, a missing "#",
// surrounding spaces, which are not trimmed, and names that match only in part.
TEST(HtmlColorTest, GivesNothingForTextThatIsNoColour) {
    for (const std::string_view text : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000",
                                        "FFD700", " #FFD700", "#FFD700 ", "nocolour", "re", "redd", "red "}) {
        EXPECT_FALSE(ParseHtmlColor(text)) << '"' << text << '"';
    }
}

}  // namespace
