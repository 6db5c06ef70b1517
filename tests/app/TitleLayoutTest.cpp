/*
 * Runs the game headless for two frames on each device profile and checks that the play button,
 * title and hint do not cover the hole. The hole is a circle in the world while the texts are
 * rectangles in screen pixels. HoleOnScreen therefore projects points of the rim through the main
 * camera, and the test asks each rectangle whether it contains any of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"
#include "app/GameApp.h"
#include "gameplay/GamePlay.h"
#include "gameplay/StageLayout.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiRect.h"
#include "platform/physics/RigidBody.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace Layout = KaloGame::StageLayout;

// Points round the hole's rim, where it waits on the title screen, in screen pixels.
std::vector<Vector2> HoleOnScreen(const engine::Camera& camera, Vector3 hole) {
    std::vector<Vector2> outline;
    constexpr int kSamples = 64;
    for (int i = 0; i < kSamples; ++i) {
        const float angle = 2.0f * engine::kPi * static_cast<float>(i) / kSamples;
        // The rim is flat, so y stays the hole's own. Sample 16 of 64 has the angle pi/2 and lies
        // one rim radius from the centre along z.
        const Vector3 rim = hole + Vector3{std::cos(angle), 0.0f, std::sin(angle)} * Layout::kHoleRimRadius;
        const Vector3 screen = camera.WorldToScreenPoint(rim);
        outline.push_back({screen.x, screen.y});
    }
    // The centre joins the outline because a small rectangle over the middle of the hole would
    // contain none of the 64 rim points.
    outline.push_back({camera.WorldToScreenPoint(hole).x, camera.WorldToScreenPoint(hole).y});
    return outline;
}

class TitleLayoutTest : public apptest::HeadlessGameTest {};

TEST_F(TitleLayoutTest, TitleTextsAndPlayButtonStayClearOfTheHoleOnEveryProfile) {
    for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
        SCOPED_TRACE(std::string(profile.id));
        app::GameApp game(HeadlessOptions(2), profile, notices);
        game.Run();
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const Vector3 hole = KaloGame::GamePlay::Instance->Hole->GetTransform().Position();
        const std::vector<Vector2> outline = HoleOnScreen(*camera, hole);
        for (const char* name : {"PlayButton", "Title", "Hint"}) {
            const engine::SceneObject* object = game.GetEngine().GetScene().FindObject(name);
            ASSERT_NE(object, nullptr) << name;
            const engine::Rect rect = *engine::UiRect::PixelRectOf(*object);
            for (const Vector2& point : outline) {
                EXPECT_FALSE(rect.Contains(point))
                    << name << " covers the hole at (" << point.x << ", " << point.y << ")";
            }
        }
    }
}

}  // namespace
