/*
 * Checks how a UI rectangle follows from its anchors, pivot, size and position on a canvas of
 * known size. A table of layouts runs through one parameterised test in both directions, from size
 * and position to offsets and back. The remaining tests vary one thing at a time: a single offset,
 * the parent, the transform or the canvas scale.
 */
#include "platform/engine/UiRect.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace engine {
namespace {

// One layout stated in two ways that must agree: offsetMax - offsetMin = sizeDelta, and
// anchoredPosition = offsetMin + pivot * sizeDelta. In the inset row, x gives 10 + 0.5 * -40 =
// -10.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Vector2 offsetMin;
    Vector2 offsetMax;
    // Expected corners in canvas units. In the centred row the anchors meet at (500, 1000), the
    // pivot lands at (510, 1020), and half of 200 x 100 on each side gives these corners.
    Rect rect;
};

class UiRectLayoutTest : public UiTestScene, public ::testing::WithParamInterface<LayoutCase> {};

// The canvas root is 1000 x 2000 units.
const LayoutCase kLayoutCases[] = {
    {"CentredBox",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {10, 20},
     {-90, -30},
     {110, 70},
     {{410, 970}, {610, 1070}}},
    {"StretchedWithInsets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -60},
     {-10, -10},
     {10, 20},
     {-30, -40},
     {{10, 20}, {970, 1960}}},
    {"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 110}, {0, 55}, {0, 0}, {0, 110}, {{0, 0}, {1000, 110}}},
    {"TopRightCorner",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-10, -10},
     {-110, -60},
     {-10, -10},
     {{890, 1940}, {990, 1990}}},
};

TEST_P(UiRectLayoutTest, RectAndOffsetsFollowTheAnchorMath) {
    const LayoutCase& c = GetParam();
    UiRect& rect = CreateObject("Element", *canvasObject).AddComponent<UiRect>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);

    EXPECT_EQ(rect.OffsetMin(), c.offsetMin);
    EXPECT_EQ(rect.OffsetMax(), c.offsetMax);
    EXPECT_TRUE(RectsNear(rect.RectInCanvas(), c.rect));

    // Setting the same rect through its offsets gives back the same size and position.
    UiRect& byOffsets = CreateObject("ByOffsets", *canvasObject).AddComponent<UiRect>();
    // Anchors and pivot go in first: offsets are measured from the anchors, and the position read
    // back depends on the pivot.
    byOffsets.SetAnchors(c.anchorMin, c.anchorMax);
    byOffsets.SetPivot(c.pivot);
    byOffsets.SetOffsetMin(c.offsetMin);
    byOffsets.SetOffsetMax(c.offsetMax);
    EXPECT_EQ(byOffsets.SizeDelta(), c.sizeDelta);
    EXPECT_EQ(byOffsets.AnchoredPosition(), c.anchoredPosition);
    EXPECT_TRUE(RectsNear(byOffsets.RectInCanvas(), c.rect));
}

INSTANTIATE_TEST_SUITE_P(Layouts, UiRectLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class UiRectTest : public UiTestScene {};

TEST_F(UiRectTest, EachOffsetSetterMovesOneCornerAndKeepsTheOther) {
    UiRect& panel = CreateObject("Panel", *canvasObject).AddComponent<UiRect>();
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({0, 0});

    // Offsets are signed along the axes, so a top inset is negative: 2000 - 44 = 1956.
    panel.SetOffsetMax({0, -44});
    EXPECT_TRUE(RectsNear(panel.RectInCanvas(), {{0, 0}, {1000, 1956}}));
    EXPECT_EQ(panel.OffsetMin(), Vector2(0, 0));

    panel.SetOffsetMin({20, 0});
    EXPECT_TRUE(RectsNear(panel.RectInCanvas(), {{20, 0}, {1000, 1956}}));
    EXPECT_EQ(panel.OffsetMax(), Vector2(0, -44));
}

TEST_F(UiRectTest, ChildLaysOutInTheNearestUiAncestorsRect) {
    SceneObject& parent = CreateBox("Parent", *canvasObject, {{100, 200}, {500, 600}});
    // Has no UiRect, so the anchors below resolve against Parent's 400 x 400 rect.
    SceneObject& group = CreateObject("PlainGroup", parent);
    UiRect& lowerHalf = CreateObject("LowerHalf", group).AddComponent<UiRect>();
    lowerHalf.SetAnchors({0, 0}, {1, 0.5f});
    // The lower half covers y from 200 to 400; the width of 400 - 20 = 380 is centred, so x runs
    // from 110 to 490.
    lowerHalf.SetSizeDelta({-20, 0});

    EXPECT_TRUE(RectsNear(lowerHalf.RectInCanvas(), {{110, 200}, {490, 400}}));
}

TEST_F(UiRectTest, TransformScalesAroundThePivotAndMovesTheRectWithItsChildren) {
    UiRect& label = CreateObject("Label", *canvasObject).AddComponent<UiRect>();
    label.SetSizeDelta({200, 100});  // centred: (400, 950)-(600, 1050), pivot at (500, 1000)
    SceneObject& corner = CreateBox("Corner", label.Object(), {{0, 0}, {20, 10}});

    // Scaling about the pivot gives (350, 900)-(650, 1100), and the move then adds 10 to x. The
    // child's 20 x 10 box grows to 30 x 20 from the same lower-left corner.
    label.GetTransform().SetLocalScale({1.5f, 2.0f, 1.0f});
    label.GetTransform().SetLocalPosition({10, 0, 0});

    EXPECT_TRUE(RectsNear(label.RectInCanvas(), {{360, 900}, {660, 1100}}));
    EXPECT_TRUE(RectsNear(corner.GetComponent<UiRect>()->RectInCanvas(), {{360, 900}, {390, 920}}));
}

TEST_F(UiRectTest, PixelRectIsTheCanvasRectTimesTheScaleFactor) {
    // Half the screen size each way, so one canvas unit covers two pixels.
    canvasObject->GetComponent<Canvas>()->SetReferenceResolution({500, 1000});
    UiRect& box = CreateObject("Box", *canvasObject).AddComponent<UiRect>();
    box.SetSizeDelta({100, 50});

    EXPECT_TRUE(RectsNear(box.RectInCanvas(), {{200, 475}, {300, 525}}));
    EXPECT_TRUE(RectsNear(box.RectInPixels(), {{400, 950}, {600, 1050}}));
}

TEST_F(UiRectTest, CanvasObjectCoversItsCanvasAndPlainObjectsHaveNoRect) {
    canvasObject->GetComponent<Canvas>()->SetReferenceResolution({500, 1000});
    EXPECT_TRUE(RectsNear(*UiRect::CanvasRectOf(*canvasObject), {{0, 0}, {500, 1000}}));
    EXPECT_TRUE(RectsNear(*UiRect::PixelRectOf(*canvasObject), {{0, 0}, {1000, 2000}}));
    // An object without a rect of its own gives an empty optional, not its parent's rect.
    EXPECT_FALSE(UiRect::CanvasRectOf(CreateObject("Plain", *canvasObject)).has_value());
}

}  // namespace
}  // namespace engine
