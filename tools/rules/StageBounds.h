#pragma once

#include <array>
#include <span>

#include "platform/engine/Math.h"

namespace rules {

// An axis-aligned box in world space.
struct Bounds {
    engine::Vector3 min;
    engine::Vector3 max;

    engine::Vector3 Size() const { return max - min; }
    engine::Vector3 Centre() const { return (min + max) * 0.5f; }
    // The smallest bounds holding both.
    Bounds Union(const Bounds& other) const;
};

// The rules a level's objects are placed by, shared by the content generator that places them and the
// validator that checks them, so that both always agree.
namespace StageBounds {

// How far two objects may sink into each other and still count as touching; also how close a bottom
// must be to what is under it to count as resting on it.
inline constexpr float kTouchTolerance = 0.01f;

// The eight corners of a box of `size` centred on `center`, turned by `rotation`.
std::array<engine::Vector3, 8> BoxCorners(engine::Vector3 center, engine::Vector3 size,
                                          engine::Quaternion rotation = {});
Bounds BoundsOf(std::span<const engine::Vector3> points);

// The widest span of the points seen from above, the measure that decides whether a shape drops
// through the hole's round mouth.
float MouthWidth(std::span<const engine::Vector3> points);
bool FitsHoleMouth(float mouthWidth);

// Seen from above, the bounds lie wholly inside the play area.
bool InsidePlayArea(const Bounds& bounds);
// Seen from above, the bounds keep their distance from the hole's start.
bool ClearOfHoleStart(const Bounds& bounds);
// The two sink into each other by more than the tolerance on every axis.
bool Overlap(const Bounds& a, const Bounds& b);
bool RestsOnFloor(const Bounds& bounds);
// `upper`'s bottom lies on `lower`'s top, with some of their footprints shared.
bool RestsOn(const Bounds& upper, const Bounds& lower);

}  // namespace StageBounds

}  // namespace rules
