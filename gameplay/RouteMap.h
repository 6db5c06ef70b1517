#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gameplay/BombSite.h"
#include "platform/engine/Math.h"

namespace KaloGame {

// Shortest ways for the hole's centre across its circle, round the bombs' keep-away circles, to or from
// one spot: a grid of spots searched outwards from it.
class RouteMap {
public:
    static constexpr float kCellSize = 0.2f;

    // Searches from `from`, the map's origin, to every spot reachable inside the circle of `radius` round
    // `centre`.
    void Build(engine::Vector2 from, std::span<const BombSite> bombs,
               engine::Vector2 centre, float radius);

    // Length of the way between the origin and `to`, or a negative number when no way leads there.
    float DistanceTo(engine::Vector2 to) const;
    // The spot a little way along the way from `from` to the origin, to head for next; the origin itself
    // when it is that close, or when no way leads there.
    engine::Vector2 Waypoint(engine::Vector2 from) const;

private:
    int CellOf(engine::Vector2 point) const;
    // The cell of `point`, or a reached neighbour of it; -1 when none is reached.
    int ReachedCellNear(engine::Vector2 point) const;
    engine::Vector2 CentreOf(int cell) const;

    engine::Vector2 m_origin{};
    engine::Vector2 m_corner{};  // of cell 0
    int m_side = 0;              // cells along each edge
    int m_start = -1;
    std::vector<float> m_distance;  // negative where unreached
    std::vector<int32_t> m_previous;
};

}  // namespace KaloGame
