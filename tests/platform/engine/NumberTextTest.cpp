/*
 * Checks that numbers survive the trip to text and back: ShortestText writes as few digits as
 * identify the value, and ParseDouble and ParseFloat must return exactly that value. Texts that
 * are not wholly a number in range must give an empty optional.
 */
#include "platform/engine/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct ShortestCase {
    double value;
    const char* text;
};

class ShortestDoubleTest : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestDoubleTest, WritesTheFewestDigitsThatReadBack) {
    const ShortestCase& test = GetParam();
    EXPECT_EQ(engine::ShortestText(test.value), test.text);
    // Compares an optional with a plain double, so a refused text fails here as well.
    EXPECT_EQ(engine::ParseDouble(test.text), test.value);
}

// 1e20 comes out in scientific form because "1e+20" is shorter than its 21 digits.
INSTANTIATE_TEST_SUITE_P(Numbers, ShortestDoubleTest,
                         testing::Values(ShortestCase{10.0, "10"}, ShortestCase{137.5, "137.5"},
                                         ShortestCase{-0.25, "-0.25"}, ShortestCase{0.1, "0.1"},
                                         ShortestCase{1e20, "1e+20"}));

TEST(NumberTextTest, FloatsReadBackFromTheirShortestText) {
    for (const float value : {0.1f, 1.0f / 3.0f, 123456.79f, -7.5e-5f, std::numeric_limits<float>::max()}) {
        const std::string text = engine::ShortestText(value);
        EXPECT_EQ(engine::ParseFloat(text), value) << text;
        // Widened to double, 0.1f needs the digits 0.10000000149011612, whereas as a float "0.1"
        // is enough.
        EXPECT_LE(text.size(), engine::ShortestText(static_cast<double>(value)).size()) << text;
    }
}

class NotANumberTest : public testing::TestWithParam<const char*> {};

TEST_P(NotANumberTest, IsRefused) {
    EXPECT_FALSE(engine::ParseDouble(GetParam()).has_value());
    EXPECT_FALSE(engine::ParseFloat(GetParam()).has_value());
}

// Only the whole text as from_chars reads it: no spaces, sign or hexadecimal, nothing after it, nothing
// out of range.
INSTANTIATE_TEST_SUITE_P(Texts, NotANumberTest,
                         testing::Values("", " 1", "+1", "1 ", "1.5x", "0x10", "-", "1e999"));

}  // namespace
