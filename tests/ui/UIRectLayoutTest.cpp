/*
 * Checks that a panel's top edge is moved down when the screen is tall and narrow and the panel's
 * anchors span the full width, and that other panels keep their offsets. Each case sets the screen
 * size first, then builds a panel and reads the offset the component left behind.
 */
#include "ui/UIRectLayout.h"

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/UiRect.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;

struct LayoutCase : testsupport::NamedCase {
    int width;
    int height;
    float anchorMaxX;
    float loweredBy;
};

class UIRectLayoutTest : public testsupport::EngineTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UIRectLayoutTest, LowersOnlyFullWidthPanelsOnNotchedScreens) {
    const LayoutCase& c = GetParam();
    engine->GetScreen().SetSize(c.width, c.height);
    engine::SceneObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = scene().CreateObject("TopPanel", &canvas.GetTransform());
    constexpr Vector2 kOffsetMax{-10.0f, -20.0f};
    {
        // The rect gets its anchors, pivot and offsets before the layout component is added, and
        // the batch closes with this block, before the result is read.
        const engine::Scene::BuildBatch batch(scene());
        auto& rect = panel.AddComponent<engine::UiRect>();
        // Full width means anchors from 0 to 1; the half-width case runs from 0.25 to 0.5.
        rect.SetAnchors({c.anchorMaxX == 1.0f ? 0.0f : 0.25f, 1.0f}, {c.anchorMaxX, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetOffsetMin({10.0f, -300.0f});
        rect.SetOffsetMax(kOffsetMax);
        panel.AddComponent<KaloGame::UIRectLayout>();
    }
    const Vector2 offsetMax = panel.GetComponent<engine::UiRect>()->OffsetMax();
    EXPECT_EQ(offsetMax.x, kOffsetMax.x);
    EXPECT_EQ(offsetMax.y, kOffsetMax.y - c.loweredBy);
}

// The notched sizes are about 2.17 times as high as wide, the plain one about 1.78 times.
INSTANTIATE_TEST_SUITE_P(Devices, UIRectLayoutTest,
                         ::testing::Values(LayoutCase{"NotchedFullWidth", 1125, 2436, 1.0f,
                                                      KaloGame::UIRectLayout::kNotchOffset},
                                           LayoutCase{"NotchedHalfWidth", 1125, 2436, 0.5f, 0.0f},
                                           LayoutCase{"NotchedAndroidFullWidth", 720, 1560, 1.0f,
                                                      KaloGame::UIRectLayout::kNotchOffset},
                                           LayoutCase{"PlainFullWidth", 1080, 1920, 1.0f, 0.0f}),
                         testsupport::CaseName{});

class UIRectLayoutPlainTest : public testsupport::EngineTest {};

TEST_F(UIRectLayoutPlainTest, AnObjectWithoutARectIsLeftAloneOnANotchedScreen) {
    engine->GetScreen().SetSize(1125, 2436);
    engine::SceneObject& object = scene().CreateObject("NotAPanel");
    object.AddComponent<KaloGame::UIRectLayout>();
    EXPECT_EQ(object.GetComponent<engine::UiRect>(), nullptr);
    // The missing rect is no error either: nothing may be logged.
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
