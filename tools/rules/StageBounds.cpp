/*
 * Measures boxes and point sets against the limits of the stage. Corners from BoxCorners can go to
 * BoundsOf for an axis-aligned box or to MouthWidth for a horizontal span, and the yes-or-no tests
 * compare such results with the Layout limits or kTouchTolerance. No state is kept between calls.
 */
#include "tools/rules/StageBounds.h"

#include <algorithm>
#include <cmath>

#include "gameplay/StageLayout.h"

namespace rules {

Bounds Bounds::Union(const Bounds& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z)}};
}

namespace StageBounds {

namespace {

namespace Layout = KaloGame::StageLayout;

// Length shared by two ranges, negative when a gap parts them: 0..2 and 1.5..3 give 0.5, 0..1 and
// 3..4 give -2.
float Depth(float minA, float maxA, float minB, float maxB) {
    return std::min(maxA, maxB) - std::max(minA, minB);
}

float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

std::array<engine::Vector3, 8> BoxCorners(engine::Vector3 center, engine::Vector3 size,
                                          engine::Quaternion rotation) {
    std::array<engine::Vector3, 8> corners;
    const engine::Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the side on one axis: i = 5, binary 101, gives +x, -y, +z.
        const engine::Vector3 local{(i & 1) != 0 ? half.x : -half.x, (i & 2) != 0 ? half.y : -half.y,
                                    (i & 4) != 0 ? half.z : -half.z};
        corners[static_cast<size_t>(i)] = center + rotation * local;
    }
    return corners;
}

Bounds BoundsOf(std::span<const engine::Vector3> points) {
    // Starting from a real point rather than zero keeps the origin out of the box; `points` must
    // not be empty.
    Bounds bounds{points.front(), points.front()};
    for (const engine::Vector3& point : points) {
        bounds = bounds.Union({point, point});
    }
    return bounds;
}

float MouthWidth(std::span<const engine::Vector3> points) {
    float widest = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            widest = std::max(widest, HorizontalDistance(points[i], points[j]));
        }
    }
    return widest;
}

bool FitsHoleMouth(float mouthWidth) {
    return mouthWidth <= Layout::kMouthFitWidth;
}

bool InsidePlayArea(const Bounds& bounds) {
    const engine::Vector3 center{Layout::kStageCenter.x, 0.0f, Layout::kStageCenter.y};
    for (const float x : {bounds.min.x, bounds.max.x}) {
        for (const float z : {bounds.min.z, bounds.max.z}) {
            // A circle is convex, so the whole footprint lies inside once its four corners do.
            if (HorizontalDistance({x, 0.0f, z}, center) > Layout::kPlayAreaRadius) {
                return false;
            }
        }
    }
    return true;
}

bool ClearOfHoleStart(const Bounds& bounds) {
    const engine::Vector3 hole = Layout::kHoleStart;
    // Clamping finds the footprint's point closest to the hole; a hole start within the footprint
    // is its own nearest point, at distance 0.
    const engine::Vector3 nearest{std::clamp(hole.x, bounds.min.x, bounds.max.x), 0.0f,
                                  std::clamp(hole.z, bounds.min.z, bounds.max.z)};
    return HorizontalDistance(nearest, hole) >= Layout::kHoleStartClearance;
}

bool Overlap(const Bounds& a, const Bounds& b) {
    return Depth(a.min.x, a.max.x, b.min.x, b.max.x) > kTouchTolerance &&
           Depth(a.min.y, a.max.y, b.min.y, b.max.y) > kTouchTolerance &&
           Depth(a.min.z, a.max.z, b.min.z, b.max.z) > kTouchTolerance;
}

bool RestsOnFloor(const Bounds& bounds) {
    return std::fabs(bounds.min.y - Layout::kFloorTop) <= kTouchTolerance;
}

// A gap or a sink up to the tolerance both pass. The vertical depth then stays within the
// tolerance, so a resting pair does not also Overlap.
bool RestsOn(const Bounds& upper, const Bounds& lower) {
    return std::fabs(upper.min.y - lower.max.y) <= kTouchTolerance &&
           Depth(upper.min.x, upper.max.x, lower.min.x, lower.max.x) > kTouchTolerance &&
           Depth(upper.min.z, upper.max.z, lower.min.z, lower.max.z) > kTouchTolerance;
}

}  // namespace StageBounds

}  // namespace rules
