#pragma once

#include "platform/engine/Math.h"

namespace engine {

// An axis-aligned rectangle by its lower-left and upper-right corners.
struct Rect {
    Vector2 min;
    Vector2 max;

    constexpr Vector2 Size() const { return max - min; }
    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a point on a shared edge hits whichever element is on top.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
