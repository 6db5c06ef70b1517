/*
 * Checks that an image's fill amount is stored within 0 to 1, whatever value is set.
 */
#include "platform/engine/UiImage.h"

#include <gtest/gtest.h>

#include <limits>

#include "UiTestScene.h"

namespace engine {
namespace {

struct FillCase {
    float set;
    float stored;
};

class UiImageFillTest : public UiTestScene, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiImageFillTest, FillAmountIsClampedToZeroToOne) {
    UiImage& image = CreateObject("Bar", *canvasObject).AddComponent<UiImage>();
    image.SetFillAmount(GetParam().set);
    EXPECT_EQ(image.FillAmount(), GetParam().stored);
}

// NaN needs its own case: it compares false with both bounds, so a clamp made of two plain
// comparisons would let it through.
INSTANTIATE_TEST_SUITE_P(Amounts, UiImageFillTest,
                         ::testing::Values(FillCase{-0.2f, 0.0f}, FillCase{0.4f, 0.4f}, FillCase{1.7f, 1.0f},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

}  // namespace
}  // namespace engine
