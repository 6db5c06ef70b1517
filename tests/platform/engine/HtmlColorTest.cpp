/*
 * Checks ParseHtmlColor from both sides: texts it must read, compared channel by channel with the
 * expected colour, and texts for which it must return an empty optional. Letter case makes no
 * difference in either hex digits or names.
 */
#include "platform/engine/HtmlColor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace engine {
namespace {

struct Reading {
    std::string_view text;
    Color expected;
};

TEST(HtmlColorTest, HexFormsAndNamesGiveTheirColour) {
    // Hex 80 is 128, so as a channel it becomes 128/255, about 0.502 and not exactly one half.
    constexpr float k80 = 128.0f / 255.0f;
    const Reading cases[] = {
        {"#FFD700", {1.0f, 215.0f / 255.0f, 0.0f, 1.0f}},
        {"#ffd700", {1.0f, 215.0f / 255.0f, 0.0f, 1.0f}},
        {"#00000080", {0.0f, 0.0f, 0.0f, k80}},
        {"#F80", {1.0f, 136.0f / 255.0f, 0.0f, 1.0f}},
        {"#F808", {1.0f, 136.0f / 255.0f, 0.0f, 136.0f / 255.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"Navy", {0.0f, 0.0f, k80, 1.0f}},
        {"ORANGE", {1.0f, 165.0f / 255.0f, 0.0f, 1.0f}},
        {"grey", {k80, k80, k80, 1.0f}},
    };
    for (const Reading& reading : cases) {
        SCOPED_TRACE(reading.text);
        const std::optional<Color> color = ParseHtmlColor(reading.text);
        ASSERT_TRUE(color.has_value());
        EXPECT_FLOAT_EQ(color->r, reading.expected.r);
        EXPECT_FLOAT_EQ(color->g, reading.expected.g);
        EXPECT_FLOAT_EQ(color->b, reading.expected.b);
        EXPECT_FLOAT_EQ(color->a, reading.expected.a);
    }
}

TEST(HtmlColorTest, TextThatIsNoColourGivesNothing) {
    // Five, seven and ten digits fit no accepted length, and the space in "red " is not trimmed
    // away.
    for (const std::string_view text : {"", "#", "#FFD70", "#FFD7000", "#GGGGGG", "FFD700", "golden", "red ",
                                        "#FFD700FF00", "rgb(1,2,3)"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseHtmlColor(text).has_value());
    }
}

}  // namespace
}  // namespace engine
