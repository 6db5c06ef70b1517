/*
 * Checks how the banner strip gets its height from the banner height, the bottom margin and the
 * device's density scale. The fixture builds a strip under a backdrop on a canvas, and the tests
 * compare its rect before and after a reset. UpdateSize works at once, while ResetSize leaves the
 * sizing to the next frame. The figures in Ads are shared static state, so tests that change them
 * do so before the update they check.
 */
#include "ui/UIBanner.h"

#include <gtest/gtest.h>

#include "ads/Ads.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/UiRect.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using KaloGame::Ads;
using KaloGame::UIBanner;

// The banner strip on a canvas, the fresh engine's banner figures at their initial values.
class UIBannerTest : public testsupport::EngineTest {
protected:
    UIBannerTest() {
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        backdrop = &scene().CreateObject("BannerBackdrop", &canvas.GetTransform());
        backdrop->AddComponent<engine::UiRect>();
        engine::SceneObject& strip = scene().CreateObject("UIBanner", &backdrop->GetTransform());
        rect = &strip.AddComponent<engine::UiRect>();
        // The anchors span the parent's bottom edge, so a width of -20 means 20 less than the
        // parent, while y is the plain height. The starting height of 1 marks a strip that has not
        // been sized yet.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect->SetSizeDelta({kWidth, 1.0f});
        banner = &strip.AddComponent<UIBanner>();
        banner->rectTransform = rect;
    }

    float Height() const { return rect->SizeDelta().y; }

    static constexpr float kWidth = -20.0f;
    engine::SceneObject* backdrop = nullptr;
    engine::UiRect* rect = nullptr;
    UIBanner* banner = nullptr;
};

// The banner height is 35 times the scale and the strip adds 20 times the scale: at scale 3 that
// is 105 + 60 = 165. A scale of almost zero is taken as 1, giving 35 + 20 = 55.
struct ScaleCase : testsupport::NamedCase {
    float scale;
    float bannerHeight;
    float stripHeight;
};

class UIBannerScaleTest : public UIBannerTest, public ::testing::WithParamInterface<ScaleCase> {};

// ResetSize(35) sets the default banner height for the device and sizes the strip a frame later.
TEST_P(UIBannerScaleTest, TheFixedHeightResetSizesTheStripForTheDeviceScale) {
    const ScaleCase& c = GetParam();
    engine->GetScreen().SetDensityScale(c.scale);
    banner->ResetSize(35);
    EXPECT_FLOAT_EQ(Ads::BannerHeight, c.bannerHeight);
    EXPECT_FLOAT_EQ(Height(), 1.0f) << "sized one frame later";
    Frames(1);
    EXPECT_FLOAT_EQ(Height(), c.stripHeight);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, kWidth) << "the width stays";
    // Half the height, 82.5 for a strip of 165, keeps the bottom edge of a centre-pivoted strip on
    // the anchor line as it grows.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, c.stripHeight * 0.5f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Scales, UIBannerScaleTest,
                         ::testing::Values(ScaleCase{{"ScaleThree"}, 3.0f, 105.0f, 165.0f},
                                           ScaleCase{{"ScaleOne"}, 1.0f, 35.0f, 55.0f},
                                           ScaleCase{{"PracticallyZeroCountsAsOne"}, 0.00005f, 35.0f, 55.0f}),
                         testsupport::CaseName());

TEST_F(UIBannerTest, UpdateSizeUsesTheMeasuredBannerHeightAndTheScaledMargins) {
    engine->GetScreen().SetDensityScale(3.0f);
    banner->UpdateSize();
    EXPECT_FLOAT_EQ(Height(), 110.0f);
    Ads::BannerHeight = 150.0f;
    Ads::BannerBottomMargin = 0.0f;
    banner->UpdateSize();
    // With the bottom margin at 0 only 10 per unit of scale is added: 150 + 3 * 10 = 180.
    EXPECT_FLOAT_EQ(Height(), 180.0f);
}

TEST_F(UIBannerTest, TwoResetsInOneFrameGiveOneUpdateAFrameLater) {
    engine->GetScreen().SetDensityScale(1.0f);
    banner->ResetSize();
    Ads::BannerHeight = 80.0f;
    banner->ResetSize();
    Frames(1);
    // The single update uses the newer height: 80 + 20 = 100. Another update after the change to
    // 20 would give 40.
    EXPECT_FLOAT_EQ(Height(), 100.0f);
    // A later change is not picked up by a second pending update.
    Ads::BannerHeight = 20.0f;
    Frames(3);
    EXPECT_FLOAT_EQ(Height(), 100.0f);
}

TEST_F(UIBannerTest, AResetWhileInactiveChangesNothingEvenLater) {
    // Switching off the parent makes the strip inactive too. A reset asked for in that state is
    // dropped, not kept for when the strip is active again.
    backdrop->SetActive(false);
    banner->ResetSize();
    Frames(1);
    backdrop->SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(Height(), 1.0f);
}

TEST_F(UIBannerTest, ShowBackdropSwitchesOnTheStripsParent) {
    backdrop->SetActive(false);
    banner->ShowBackdrop();
    EXPECT_TRUE(backdrop->ActiveSelf());
}

}  // namespace
