/*
 * Checks how a canvas turns screen pixels into its own units. The scale comes from the ratio of
 * the screen size to the reference resolution, taken from the width, the height or a blend of
 * both. The parameterised test runs this over device profiles, and the fixture tests cover
 * blending, a changed screen size and a refused reference.
 */
#include "platform/engine/Canvas.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

constexpr Vector2 kReference{1080, 1920};

// A match of 0 uses the width ratio and 1 the height ratio; scale is the expected number of pixels
// for one canvas unit.
struct ScaleCase {
    const char* name;
    const char* device;
    float match;
    float scale;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

const ScaleCase kScaleCases[] = {
    {"DesktopByWidth", "desktop", 0.0f, 540.0f / 1080.0f},
    {"DesktopByHeight", "desktop", 1.0f, 1170.0f / 1920.0f},
    {"IphoneXByWidth", "iphone-x", 0.0f, 1125.0f / 1080.0f},
    {"IphoneXByHeight", "iphone-x", 1.0f, 2436.0f / 1920.0f},
};

TEST_P(CanvasScaleTest, ScalesByTheMatchedSideAndCoversTheScreen) {
    const ScaleCase& c = GetParam();
    EngineSettings settings;
    // The result is dereferenced unchecked, so the table may hold only names of known device
    // profiles.
    settings.device = *FindDeviceProfile(c.device);
    Engine engine(settings);
    Canvas& canvas = engine.GetScene().CreateObject("Canvas").AddComponent<Canvas>();
    canvas.SetReferenceResolution(kReference);
    canvas.SetMatchWidthOrHeight(c.match);

    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
    const Rect root = canvas.RootRect();
    EXPECT_EQ(root.min, Vector2(0, 0));
    // Screen size divided by scale: the desktop case by width has 540 pixels at 0.5, which makes
    // 1080 units, the reference width again.
    EXPECT_NEAR(root.max.x, static_cast<float>(settings.device.width) / c.scale, 1e-2f);
    EXPECT_NEAR(root.max.y, static_cast<float>(settings.device.height) / c.scale, 1e-2f);
    const Vector2 units = canvas.PixelsToCanvas({100, 200});
    EXPECT_NEAR(units.x, 100 / c.scale, 1e-3f);
    EXPECT_NEAR(units.y, 200 / c.scale, 1e-3f);
}

// Names each case after its own field because GoogleTest allows only letters, digits and
// underscores there, which rules out the hyphen in "iphone-x".
INSTANTIATE_TEST_SUITE_P(Profiles, CanvasScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class CanvasTest : public ::testing::Test {
protected:
    Engine engine;
    Canvas& canvas = engine.GetScene().CreateObject("Canvas").AddComponent<Canvas>();
};

TEST_F(CanvasTest, MatchBetweenSidesBlendsTheRatiosGeometrically) {
    engine.GetScreen().SetSize(4320, 1920);  // width ratio 4, height ratio 1
    canvas.SetReferenceResolution(kReference);
    canvas.SetMatchWidthOrHeight(0.5f);
    // The square root of 4 times 1 is 2, where a plain average would give 2.5.
    EXPECT_NEAR(canvas.ScaleFactor(), 2.0f, 1e-5f);
}

TEST_F(CanvasTest, FollowsScreenSizeChanges) {
    canvas.SetReferenceResolution({500, 1000});
    // Both sides grow to three times the reference, so the result does not depend on the match
    // setting.
    engine.GetScreen().SetSize(1500, 3000);
    EXPECT_NEAR(canvas.ScaleFactor(), 3.0f, 1e-5f);
}

TEST_F(CanvasTest, RefusesANonPositiveReferenceResolutionNamingIt) {
    canvas.SetReferenceResolution(kReference);
    const ScopedLogCapture log;
    // One zero side is enough for a refusal, and the earlier resolution stays in force.
    canvas.SetReferenceResolution({0, 1920});
    EXPECT_EQ(canvas.ReferenceResolution(), kReference);
    EXPECT_TRUE(log->Contains("canvas 'Canvas': reference resolution 0 x 1920 refused"));
}

}  // namespace
}  // namespace engine
