/*
 * Checks that the alphas of nested canvas groups multiply into the colour of an image below them,
 * and that a group's own alpha stays between 0 and 1.
 */
#include "platform/engine/CanvasGroup.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/engine/UiImage.h"

namespace engine {
namespace {

class CanvasGroupTest : public UiTestScene {};

TEST_F(CanvasGroupTest, EnabledGroupAlphasMultiplyDownTheTree) {
    SceneObject& outer = CreateObject("Outer", *canvasObject);
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    SceneObject& inner = CreateObject("Inner", outer);
    inner.AddComponent<CanvasGroup>().SetAlpha(0.4f);
    UiImage& image = CreateObject("Image", inner).AddComponent<UiImage>();
    image.SetColor({1, 1, 1, 0.5f});

    // 0.5 times 0.4 from the two groups; the image's own 0.5 then brings its colour to 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image.Object()), 0.2f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.1f);
    // A group on the object itself counts too, while the groups below it do not.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(outer), 0.5f);

    // A disabled group drops out of the product, which leaves 0.4 times 0.5.
    outerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.2f);
}

TEST_F(CanvasGroupTest, AlphaIsClampedToZeroToOne) {
    CanvasGroup& group = CreateObject("Group", *canvasObject).AddComponent<CanvasGroup>();
    group.SetAlpha(1.5f);
    EXPECT_EQ(group.Alpha(), 1.0f);
    group.SetAlpha(-0.5f);
    EXPECT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
}  // namespace engine
