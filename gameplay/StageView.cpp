#include "gameplay/StageView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/StageLayout.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace KaloGame::StageView {

namespace {

namespace Layout = StageLayout;
using engine::Vector3;

// A polygon round a circle stays outside it; this many sides keep it close.
constexpr int kExtentSides = 48;
// Points placed exactly on the margin by the framing still count as in view.
constexpr float kInViewTolerance = 1e-3f;

void AddRing(std::vector<Vector3>& points, float radius, float height) {
    const float outer = radius / std::cos(engine::kPi / kExtentSides);
    for (int side = 0; side < kExtentSides; ++side) {
        const float angle = 2.0f * engine::kPi * static_cast<float>(side) / kExtentSides;
        points.push_back({Layout::kStageCenter.x + outer * std::cos(angle), height,
                          Layout::kStageCenter.y + outer * std::sin(angle)});
    }
}

// The edges of the part of the view left free, as slopes from the camera's axis: x over depth for
// the right edge (the left one mirrors it), y over depth for the top and bottom edges.
struct FreeView {
    float right;
    float top;
    float bottom;
};

FreeView FreeViewOf(const engine::Camera& camera) {
    const float halfHeight = std::tan(kFieldOfView * engine::kDegToRad * 0.5f);
    const float halfWidth = halfHeight * camera.Aspect();
    // A screen share s from the bottom sits at (2 s - 1) of the half-height.
    return {halfWidth * (1.0f - 2.0f * kSideMargin), halfHeight * (1.0f - 2.0f * kTopReserve),
            halfHeight * (2.0f * kBottomReserve - 1.0f)};
}

}  // namespace

std::vector<Vector3> StageExtent() {
    std::vector<Vector3> points;
    AddRing(points, Layout::kHoleMoveRadius + Layout::kHoleRimRadius, Layout::kFloorTop);
    AddRing(points, Layout::kPlayAreaRadius, Layout::kFloorTop + kContentHeight);
    return points;
}

void FrameStage(engine::Camera& camera) {
    camera.SetFieldOfView(kFieldOfView);
    const engine::Quaternion rotation = engine::Quaternion::Euler(kCameraAngles);
    const FreeView free = FreeViewOf(camera);
    // In the camera's axes a point (a, b, c) of the extent is seen from (0, v, -d) at (a, b - v, c + d):
    // in the free view when |a| <= right (c + d) and bottom (c + d) <= b - v <= top (c + d), the
    // limits being slopes. The nearest d for which some v meets every point, and the middle such v;
    // the bounds on v are gathered as at d = 0.
    float distance = 0.0f;
    float lowestHeight = std::numeric_limits<float>::lowest();
    float highestHeight = std::numeric_limits<float>::max();
    for (const Vector3& point : StageExtent()) {
        const Vector3 local = rotation.Inverse() * point;
        distance = std::max(distance, std::fabs(local.x) / free.right - local.z);
        lowestHeight = std::max(lowestHeight, local.y - free.top * local.z);
        highestHeight = std::min(highestHeight, local.y - free.bottom * local.z);
    }
    distance = std::max(distance, (lowestHeight - highestHeight) / (free.top - free.bottom));
    const float height = 0.5f * (lowestHeight + highestHeight) - 0.5f * (free.top + free.bottom) * distance;
    engine::Transform& transform = camera.GetTransform();
    transform.SetRotation(rotation);
    transform.SetPosition(rotation * Vector3{0.0f, height, -distance});
}

bool InView(const engine::Camera& camera, Vector3 point) {
    const Vector3 screen = camera.WorldToScreenPoint(point);
    if (screen.z <= camera.NearClip()) {
        return false;
    }
    const engine::Screen& size = camera.GetEngine().GetScreen();
    const float x = screen.x / static_cast<float>(size.Width());
    const float y = screen.y / static_cast<float>(size.Height());
    return x >= kSideMargin - kInViewTolerance && x <= 1.0f - kSideMargin + kInViewTolerance &&
           y >= kBottomReserve - kInViewTolerance && y <= 1.0f - kTopReserve + kInViewTolerance;
}

}  // namespace KaloGame::StageView
