/*
 * Checks small helpers: recognising an iPad by its model text, fading a CanvasGroup, setting the
 * opacity of sprites and images, stepping round a list and multiplying vectors. The fades are
 * routines, so a host component starts them and the tests then move time on frame by frame,
 * comparing the alpha with the time elapsed. The list and vector tests need no engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "core/CUtils.h"
#include "core/DeviceEngineTest.h"
#include "core/VectorExtension.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiImage.h"
#include "support/CaseName.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::SceneObject;
using engine::SpriteRenderer;
using KaloGame::CUtils;

struct ModelCase : testsupport::NamedCase {
    std::string model;
    bool ipad;
};

class IpadModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(IpadModelTest, StartsWithIpadAfterLeadingSpaceInAnyCase) {
    // The model is printed in quotes so that leading blanks show in a failure message.
    EXPECT_EQ(CUtils::IsIpadModel(GetParam().model), GetParam().ipad) << '"' << GetParam().model << '"';
}

// Only the start of the text counts once leading spaces and tabs are skipped: "My iPad" is refused
// although it holds the word, and "ipa" is too short to match.
INSTANTIATE_TEST_SUITE_P(Models, IpadModelTest,
                         ::testing::Values(ModelCase{"IpadModel", "iPad7,11", true},
                                           ModelCase{"SpacedUpperCase", "  	IPAD mini ", true},
                                           ModelCase{"BareName", "ipad", true},
                                           ModelCase{"Iphone", "iPhone10,3", false},
                                           ModelCase{"IpadNotFirst", "My iPad", false},
                                           ModelCase{"TooShort", "ipa", false}, ModelCase{"Empty", "", false},
                                           ModelCase{"Android", "Pixel 4a", false}),
                         testsupport::CaseName{});

class CUtilsTest : public coretest::DeviceEngineTest {
protected:
    // Has no behaviour of its own; it exists to start routines on.
    class Host : public engine::Component {};

    CUtilsTest() : host(scene().CreateObject("host").AddComponent<Host>()) {}

    Host& host;
};

TEST_F(CUtilsTest, IsIpadReadsTheDeviceModelOfTheProfile) {
    EXPECT_FALSE(CUtils::IsIpad());
    // This replaces the whole engine, so host belongs to the old scene and must not be used
    // afterwards.
    UseDevice("ipad");
    EXPECT_TRUE(CUtils::IsIpad());
}

TEST_F(CUtilsTest, FadeWithDurationZeroOrLessSetsTheTargetAtOnce) {
    for (const float duration : {0.0f, -1.0f}) {
        CanvasGroup& group = scene().CreateObject("panel").AddComponent<CanvasGroup>();
        const engine::RoutineHandle fade = host.StartRoutine(CUtils::FadeIn(&group, 0.25f, duration));
        // No frame has run yet: StartRoutine carries the routine through its first step, which
        // already sets the target and finishes.
        EXPECT_EQ(group.Alpha(), 0.25f) << duration;
        EXPECT_FALSE(fade.IsRunning()) << duration;
    }
}

TEST_F(CUtilsTest, FadeMovesAlphaByTheElapsedTimeEachFrameAndEndsExactlyOnTarget) {
    Frames(1);  // a frame has passed, so the first step adds that frame's delta
    CanvasGroup& group = scene().CreateObject("panel").AddComponent<CanvasGroup>();
    const engine::RoutineHandle fade = host.StartRoutine(CUtils::FadeOut(&group, 0.0f, 1.0f));
    // Starts at one frame, not zero, because the first step inside StartRoutine has already moved
    // the alpha.
    float elapsed = static_cast<float>(kFrame);
    EXPECT_NEAR(group.Alpha(), 1.0f - elapsed, 1e-5f);
    while (elapsed < 1.0f) {
        Frames(1);
        elapsed += static_cast<float>(kFrame);
        // The last step may overshoot the duration, so the expected value is held at 0.
        EXPECT_NEAR(group.Alpha(), std::max(0.0f, 1.0f - elapsed), 1e-5f) << "after " << elapsed << " s";
    }
    // One spare frame, in case rounding makes this sum reach 1 s a step before the routine's own;
    // after it the alpha must equal the target exactly.
    Frames(1);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(fade.IsRunning());
}

TEST_F(CUtilsTest, FadeStartsFromTheAlphaTheGroupHasWhenItBegins) {
    CanvasGroup& group = scene().CreateObject("panel").AddComponent<CanvasGroup>();
    group.SetAlpha(0.2f);
    engine->Time().SetTimeScale(0.0f);  // no time passes: the first step keeps the start
    host.StartRoutine(CUtils::FadeIn(&group, 1.0f, 0.5f));
    Frames(3);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.2f);
    engine->Time().SetTimeScale(1.0f);
    Frames(1);
    // The way from 0.2 to 1.0 is 0.8 and takes 0.5 s, so one frame adds 0.8 * kFrame / 0.5. The
    // three frames at time scale 0 added nothing.
    EXPECT_NEAR(group.Alpha(), 0.2f + 0.8f * static_cast<float>(kFrame) / 0.5f, 1e-5f);
}

TEST_F(CUtilsTest, FadeEndsWhenTheGroupIsDestroyed) {
    SceneObject& panel = scene().CreateObject("panel");
    const engine::RoutineHandle fade =
        host.StartRoutine(CUtils::FadeIn(&panel.AddComponent<CanvasGroup>(), 0.0f, 1.0f));
    // The routine runs on host, which stays alive, so it has to end because its group is gone.
    scene().Destroy(panel);
    Frames(2);
    EXPECT_FALSE(fade.IsRunning());
}

TEST_F(CUtilsTest, SpriteOpacityReachesTheObjectAndDirectChildrenOnly) {
    const Color tint{0.1f, 0.2f, 0.3f, 1.0f};
    SceneObject& root = scene().CreateObject("root");
    SceneObject& child = scene().CreateObject("child", &root.GetTransform());
    SceneObject& grandchild = scene().CreateObject("grandchild", &child.GetTransform());
    // A child without a SpriteRenderer must simply be passed over.
    scene().CreateObject("plain", &root.GetTransform());
    for (SceneObject* object : {&root, &child, &grandchild}) {
        object->AddComponent<SpriteRenderer>().SetColor(tint);
    }

    CUtils::SetSpriteOpacityWithChildren(&root, 0.4f);
    // A null object is accepted and changes nothing.
    CUtils::SetSpriteOpacityWithChildren(nullptr, 0.0f);

    EXPECT_EQ(root.GetComponent<SpriteRenderer>()->GetColor(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(child.GetComponent<SpriteRenderer>()->GetColor(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // Two levels down, so it keeps its alpha of 1.
    EXPECT_EQ(grandchild.GetComponent<SpriteRenderer>()->GetColor(), tint);
}

TEST_F(CUtilsTest, SetOpacityOfAnImageKeepsItsColour) {
    auto& image = scene().CreateObject("image").AddComponent<engine::UiImage>();
    image.SetColor({0.5f, 0.6f, 0.7f, 1.0f});
    CUtils::SetOpacity(image, 0.3f);
    EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.6f, 0.7f, 0.3f}));
}

TEST(CircularListTest, NextAndPreviousWrapAroundTheEnds) {
    std::list<int> list{1, 2, 3};
    const auto first = list.begin();
    const auto last = std::prev(list.end());
    EXPECT_EQ(*CUtils::Next(list, first), 2);
    // The step past the last element gives the first one, not end(), so the result can be
    // dereferenced.
    EXPECT_EQ(CUtils::Next(list, last), first);
    EXPECT_EQ(*CUtils::Previous(list, last), 2);
    EXPECT_EQ(CUtils::Previous(list, first), last);

    // In a list of one, the element is its own neighbour both ways.
    const std::list<std::string> single{"only"};
    EXPECT_EQ(CUtils::Next(single, single.begin()), single.begin());
    EXPECT_EQ(CUtils::Previous(single, single.begin()), single.begin());
}

TEST(VectorExtensionTest, MultipliesComponentWise) {
    // Worked by component: 1 * 4 = 4, -2 * 5 = -10 and 3 * 0.5 = 1.5.
    EXPECT_EQ(KaloGame::VectorExtension::Multiply({1, -2, 3}, {4, 5, 0.5f}), (engine::Vector3{4, -10, 1.5f}));
}

}  // namespace
