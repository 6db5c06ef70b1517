/*
 * Tests whether points of the stage stay in the camera's view on the screen of each device
 * profile. Both checks turn what they test into a list of points, the corners of collider bounds
 * or a ring at the hole's furthest reach, and ProfileViews returns the profiles that miss some of
 * them. It does so by resizing the engine's own screen, which keeps the last profile's size until
 * the ProfileViews is destroyed.
 */
#include "tools/validator/ViewCheck.h"

#include <cmath>

#include "gameplay/StageLayout.h"
#include "gameplay/StageView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Collider.h"
#include "tools/rules/ColliderGeometry.h"
#include "tools/rules/StageBounds.h"
#include "tools/validator/FileErrors.h"

namespace validator {

namespace {

using engine::Vector3;
namespace Layout = KaloGame::StageLayout;

// Points taken round the circle the hole's rim sweeps.
constexpr int kReachSamples = 360;

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

}  // namespace

// Notes the screen's size before any profile is applied, as the destructor needs it to put the
// screen back.
ProfileViews::ProfileViews(engine::Engine& engine)
    : m_engine(engine),
      m_camera(&engine.GetScene().CreateObject("ProfileCamera").AddComponent<engine::Camera>()),
      m_width(engine.GetScreen().Width()),
      m_height(engine.GetScreen().Height()) {}

ProfileViews::~ProfileViews() {
    m_engine.GetScreen().SetSize(m_width, m_height);
    if (m_camera) {
        m_engine.GetScene().Destroy(m_camera->Object());
    }
}

std::vector<std::string> ProfileViews::ProfilesMissing(std::span<const Vector3> points) {
    std::vector<std::string> missing;
    for (const engine::DeviceProfile& profile : engine::DeviceProfiles()) {
        // The size has to be set before framing, so that both the framing and the view test are
        // done for this profile's screen.
        m_engine.GetScreen().SetSize(profile.width, profile.height);
        KaloGame::StageView::FrameStage(*m_camera);
        for (const Vector3& point : points) {
            if (!KaloGame::StageView::InView(*m_camera, point)) {
                missing.push_back(std::string(profile.id) + " (" + std::to_string(profile.width) + "x" +
                                  std::to_string(profile.height) + ")");
                // One point outside is enough; going on could list the same profile again.
                break;
            }
        }
    }
    return missing;
}

void CheckLevelInView(const engine::SceneObject& root, ProfileViews& views, FileErrors& errors) {
    ForEachObject(root, [&](const engine::SceneObject& object) {
        std::vector<Vector3> corners;
        for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
            const rules::Bounds bounds = rules::WorldGeometry(*collider).bounds;
            // The corners of all the object's colliders go into one list, so an object gets one
            // error at most, naming all the profiles that miss it.
            for (const Vector3& corner : rules::StageBounds::BoxCorners(bounds.Centre(), bounds.Size())) {
                corners.push_back(corner);
            }
        }
        // Without colliders there is nothing to test, and the pass over the profiles is spared.
        if (corners.empty()) {
            return;
        }
        const std::vector<std::string> missing = views.ProfilesMissing(corners);
        if (!missing.empty()) {
            errors.Add(ObjectPath(object),
                       "reaches outside the camera's view, less its panels, on " + Joined(missing));
        }
    });
}

void CheckHoleReachInView(ProfileViews& views, FileErrors& errors) {
    std::vector<Vector3> rim;
    const float reach = Layout::kHoleMoveRadius + Layout::kHoleRimRadius;
    for (int sample = 0; sample < kReachSamples; ++sample) {
        // Sample 0 lies along x and sample 90 a quarter turn on, along z. The loop ends before
        // 360, which would repeat sample 0.
        const float angle = 2.0f * engine::kPi * static_cast<float>(sample) / kReachSamples;
        // The stage centre is a position seen from above, so its y goes into world z.
        rim.push_back({Layout::kStageCenter.x + reach * std::cos(angle), Layout::kFloorTop,
                       Layout::kStageCenter.y + reach * std::sin(angle)});
    }
    const std::vector<std::string> missing = views.ProfilesMissing(rim);
    if (!missing.empty()) {
        errors.Add("Hole", "can be driven outside the camera's view, less its panels, on " + Joined(missing));
    }
}

}  // namespace validator
