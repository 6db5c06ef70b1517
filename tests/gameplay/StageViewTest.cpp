/*
 * Checks how FrameStage places the camera on every device profile. FrameFor sets the screen size
 * before it frames, because the framing has to suit that screen's shape, and AllInView then asks
 * InView about each point of StageExtent. The tests hold the distance from both sides: the whole
 * stage is visible, yet a small step forward loses part of it.
 */
#include "gameplay/StageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/StageLayout.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;
namespace StageView = KaloGame::StageView;
namespace Layout = KaloGame::StageLayout;

class StageViewTest : public testsupport::EngineTest {
protected:
    StageViewTest() : camera(scene().CreateObject("Main Camera").AddComponent<engine::Camera>()) {}

    void FrameFor(const engine::DeviceProfile& profile) {
        engine->GetScreen().SetSize(profile.width, profile.height);
        StageView::FrameStage(camera);
    }

    bool AllInView() const {
        for (const Vector3& point : StageView::StageExtent()) {
            if (!StageView::InView(camera, point)) {
                return false;
            }
        }
        return true;
    }

    engine::Camera& camera;
};

TEST_F(StageViewTest, HoleReachAndPlayAreaLieInViewOnEveryProfile) {
    for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
        SCOPED_TRACE(std::string(profile.id));
        FrameFor(profile);
        EXPECT_TRUE(AllInView());
        // The hole at the rightmost and the nearest point it can reach, its rim included.
        const float reach = Layout::kHoleMoveRadius + Layout::kHoleRimRadius;
        // kStageCenter is a flat pair whose y is the world's z, hence its place in the third
        // coordinate.
        EXPECT_TRUE(
            StageView::InView(camera, {Layout::kStageCenter.x + reach, 0.0f, Layout::kStageCenter.y}));
        EXPECT_TRUE(
            StageView::InView(camera, {Layout::kStageCenter.x, 0.0f, Layout::kStageCenter.y - reach}));
        // Guards against an InView that accepts everything: a point three reaches to the side has
        // to be outside.
        EXPECT_FALSE(StageView::InView(camera, {Layout::kStageCenter.x + 3.0f * reach, 0.0f, 0.0f}));
    }
}

TEST_F(StageViewTest, CameraStandsAsCloseAsTheStageAllows) {
    for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
        SCOPED_TRACE(std::string(profile.id));
        FrameFor(profile);
        engine::Transform& transform = camera.GetTransform();
        const Vector3 framed = transform.Position();
        // A step along the view direction changes neither angle nor field of view, so a point that
        // drops out does so because of the distance alone.
        transform.SetPosition(framed + transform.Forward() * 0.2f);
        EXPECT_FALSE(AllInView()) << "a step closer still shows the whole stage";
        transform.SetPosition(framed);
    }
}

TEST_F(StageViewTest, KeepsTheAngleAndFieldOfViewOnEveryShape) {
    for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
        SCOPED_TRACE(std::string(profile.id));
        FrameFor(profile);
        EXPECT_FLOAT_EQ(camera.FieldOfView(), StageView::kFieldOfView);
        const Vector3 forward = camera.GetTransform().Forward();
        // Directions are compared instead of angles, because different Euler angles can describe
        // the same rotation. The tolerance allows for rounding in the conversion.
        const Vector3 expected = engine::Quaternion::Euler(StageView::kCameraAngles) * Vector3::Forward();
        EXPECT_NEAR(forward.x, expected.x, 1e-5f);
        EXPECT_NEAR(forward.y, expected.y, 1e-5f);
        EXPECT_NEAR(forward.z, expected.z, 1e-5f);
    }
}

}  // namespace
