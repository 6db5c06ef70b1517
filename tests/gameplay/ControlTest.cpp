/*
 * A simulated finger is dragged over the screen, and the tests check where the move point and the
 * hole end up. Drag queues pointer events and runs a frame after each; the control turns the
 * pixels into play units, limits the motion on each axis, keeps the point within a circle around
 * the stage centre and lets the hole chase the point. Motion counts only during play, so the tests
 * that expect it call Play first.
 */
#include <gtest/gtest.h>

#include "gameplay/Control.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GamePlayFixture.h"
#include "gameplay/StageLayout.h"
#include "gameplay/TouchPad.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using gameplaytest::GamePlayTest;
namespace layout = KaloGame::StageLayout;

// The hole on the committed scene, driven through the input queue like a finger.
class ControlTest : public GamePlayTest {
protected:
    void SetUp() override {
        flow = &StartInHall();
        hole = &flow->Hole->GetTransform();
        // Build fills this link, so the scene has to be started before it is read. The handle is
        // turned into a plain pointer for the tests.
        point = &*flow->Control->MovePoint;
    }

    Vector2 Centre() const {
        const engine::Screen& screen = engine->GetScreen();
        return {screen.Width() * 0.5f, screen.Height() * 0.5f};
    }
    // Presses at the centre, then moves the finger by `step` pixels every frame.
    void Drag(Vector2 step, int frames) {
        // The press gets a frame of its own, so `frames` counts moves only. The finger is left
        // down at the end, and a following Drag presses at the centre again without a release in
        // between.
        Vector2 at = Centre();
        engine->GetInput().QueuePointerDown(at);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            at += step;
            engine->GetInput().QueuePointerMove(at);
            Frames(1);
        }
    }

    KaloGame::GamePlay* flow = nullptr;
    engine::Transform* hole = nullptr;
    engine::Transform* point = nullptr;
};

TEST_F(ControlTest, OutsidePlayTheHoleStaysPutWhateverTheFingerDoes) {
    Drag({60, 60}, 20);
    EXPECT_EQ(hole->Position(), layout::kHoleStart);
    EXPECT_EQ(point->Position(), layout::kHoleStart);
}

TEST_F(ControlTest, AFastSwipeMovesThePointAtMostTwentyUnitsPerSecondAndTheHoleChasesHalfway) {
    flow->Play();
    // Up the screen is towards the stage centre (+z); 300 px is far more than 20 play units in one step.
    Drag({0, 300}, 1);
    // Twenty units per second over a step of 0.02 s give 0.4 units for the point. The hole covers
    // half of that gap in the same step, which is 0.2.
    const float stepMotion = KaloGame::Control::kMaxStepMotion * 0.02f;
    EXPECT_NEAR(point->Position().z, layout::kHoleStart.z + stepMotion, 1e-4f);
    EXPECT_NEAR(point->Position().x, layout::kHoleStart.x, 1e-4f);
    EXPECT_NEAR(hole->Position().z, layout::kHoleStart.z + stepMotion * 0.5f, 1e-3f);

    Drag({300, 300}, 1);  // diagonal: both axes clamped at once
    EXPECT_NEAR(point->Position().x, layout::kHoleStart.x + stepMotion, 1e-4f);
    // The limit applies to each axis separately: z is now two full steps from the start and x one,
    // so the diagonal is not shortened to one step's length.
    EXPECT_NEAR(point->Position().z, layout::kHoleStart.z + 2 * stepMotion, 1e-4f);
}

TEST_F(ControlTest, SlowDragFollowsThePointerInPlayUnits) {
    flow->Play();
    const float pixels = 3.0f;
    Drag({0, pixels}, 10);
    // Dividing by the screen height makes the result independent of the resolution. The share of
    // the screen times the play height is taken as a speed, and 0.02 s of it is one step.
    const float unitsPerStep =
        pixels / static_cast<float>(engine->GetScreen().Height()) * KaloGame::Control::kPlayUnitsHigh * 0.02f;
    EXPECT_NEAR(point->Position().z - layout::kHoleStart.z, 10 * unitsPerStep, 1e-3f);
}

TEST_F(ControlTest, AHeldStillFingerAndANewTouchElsewhereMakeNoJump) {
    // A touch landing on the title screen and held into play starts from where it landed.
    engine->GetInput().QueuePointerDown(Centre() + Vector2{200, 300});
    // The frame delivers the press before play begins, so the finger is already down, away from
    // the centre, when Play is called.
    Frames(1);
    flow->Play();
    Frames(5);
    EXPECT_NEAR(Vector3::Distance(point->Position(), layout::kHoleStart), 0.0f, 1e-5f)
        << "touch from the title";
    engine->GetInput().QueuePointerUp(Centre());
    Frames(1);

    flow->Play();
    Drag({0, 0}, 10);
    engine->GetInput().QueuePointerUp(Centre());
    Frames(1);
    // The last touch ended at the centre. If that position were kept, this press in the corner
    // would be read as one long swipe.
    engine->GetInput().QueuePointerDown({10, 10});
    Frames(5);
    EXPECT_NEAR(Vector3::Distance(point->Position(), layout::kHoleStart), 0.0f, 1e-5f);
}

TEST_F(ControlTest, TheHoleStartsOnTheRimOfItsCircleSoSidewaysMotionFollowsTheCircle) {
    flow->Play();
    // The sideways step of 0.4 would leave the circle, so the point is pulled back onto it. That
    // costs a little of x, which is why 0.3 is the lower bound.
    Drag({300, 0}, 1);
    const Vector2 onFloor{point->Position().x, point->Position().z};
    EXPECT_GT(point->Position().x, 0.3f);
    EXPECT_NEAR(Vector2::Distance(onFloor, layout::kStageCenter), flow->HoleMoveRadius(), 1e-4f);
}

TEST_F(ControlTest, DraggingFarLeavesThePointOnTheCircleAndTheHoleAtItsHeight) {
    flow->Play();
    Drag({0, -400}, 200);  // towards -z, out of the play area
    const Vector2 onFloor{point->Position().x, point->Position().z};
    EXPECT_NEAR(Vector2::Distance(onFloor, layout::kStageCenter), flow->HoleMoveRadius(), 1e-3f);
    const Vector2 holeOnFloor{hole->Position().x, hole->Position().z};
    // The hole trails the point, so it is only required to be inside the circle, not on it.
    EXPECT_LE(Vector2::Distance(holeOnFloor, layout::kStageCenter), flow->HoleMoveRadius() + 1e-3f);
    EXPECT_FLOAT_EQ(hole->Position().y, layout::kHoleStart.y);
}

TEST_F(ControlTest, AStageResetPutsTheHoleAndThePointBack) {
    flow->Play();
    Drag({200, 200}, 30);
    // Without this distance the reset below would have nothing to undo.
    ASSERT_GT(Vector3::Distance(point->Position(), layout::kHoleStart), 1.0f);
    flow->Restart();
    Frames(1);
    EXPECT_EQ(point->Position(), layout::kHoleStart);
    EXPECT_NEAR(Vector3::Distance(hole->Position(), layout::kHoleStart), 0.0f, 1e-4f);
}

TEST_F(ControlTest, TheTouchSurfaceForwardsPressesOnlyToALiveController) {
    flow->Play();
    KaloGame::TouchPad& pad = *flow->TouchPad;
    pad.OnPointerPress({{5, 5}, {}});
    EXPECT_TRUE(flow->IsPressed());
    pad.OnPointerRelease({{5, 5}, {}});
    EXPECT_FALSE(flow->IsPressed());
    // Only the static handle is cleared. The controller itself stays alive, so its state can still
    // be read afterwards.
    KaloGame::GamePlay::Instance.Reset();
    pad.OnPointerPress({{5, 5}, {}});  // nothing to forward to: no effect, no crash
    EXPECT_FALSE(flow->IsPressed());
}

}  // namespace
