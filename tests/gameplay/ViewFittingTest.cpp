/*
 * Checks two components that take their pose from the camera. ColliderWall puts its walls on the
 * side planes of the view once, while AlignToView turns its object to the camera's direction again
 * after the camera has turned. Each test runs a frame so that the component can act, changes the
 * camera, and runs another frame to see whether it follows.
 */
#include <gtest/gtest.h>

#include "gameplay/AlignToView.h"
#include "gameplay/ColliderWall.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ViewFittingTest : public testsupport::EngineTest {
protected:
    ViewFittingTest() {
        engine::SceneObject& object = scene().CreateObject("Main Camera");
        // AlignToView is given no camera in its test and has to find this one, which the tag marks
        // as the main camera.
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition({0, 15, -13.5f});
        object.GetTransform().SetEulerAngles({50, 0, 0});
        camera = &object.AddComponent<engine::Camera>();
    }
    engine::Camera* camera;
};

TEST_F(ViewFittingTest, WallsStandOnTheViewsSideEdgesFacingIn) {
    auto& walls = scene().CreateObject("ColliderWall").AddComponent<KaloGame::ColliderWall>();
    walls.WallLeft = &scene().CreateObject("WallLeft").GetTransform();
    walls.WallRight = &scene().CreateObject("WallRight").GetTransform();
    walls.Camera = camera;
    Frames(1);
    const auto planes = camera->ViewPlanes();
    // Each wall's local x axis lies along the normal of its plane, and these normals point into
    // the view.
    ExpectNear(walls.WallRight->Right(), planes[engine::Camera::kRightPlane].normal);
    ExpectNear(walls.WallLeft->Right(), planes[engine::Camera::kLeftPlane].normal);
    ExpectNear(walls.WallRight->Position(), camera->GetTransform().Position());
    // The wall's face lies in the edge: a point on the wall's local y-z plane is on the side plane.
    const Vector3 onFace = walls.WallRight->TransformPoint({0, 3, 7});
    EXPECT_NEAR(planes[engine::Camera::kRightPlane].SignedDistance(onFace), 0.0f, 1e-3f);

    camera->GetTransform().SetPosition({5, 5, 5});
    Frames(1);
    ExpectNear(walls.WallRight->Position(), {0, 15, -13.5f});  // fitted once, not followed
}

TEST_F(ViewFittingTest, AlignToViewTakesTheMainCameraWhenNoneIsSet) {
    engine::SceneObject& tip = scene().CreateObject("Tip");
    auto& align = tip.AddComponent<KaloGame::AlignToView>();
    Frames(1);
    // The camera that was found is stored in the component's own field.
    EXPECT_EQ(align.AlignToCamera.Get(), camera);
    ExpectNear(tip.GetTransform().Forward(), camera->GetTransform().Forward());
    camera->GetTransform().SetEulerAngles({10, 30, 0});
    Frames(1);
    ExpectNear(tip.GetTransform().Forward(), camera->GetTransform().Forward());
}

}  // namespace
