#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gameplay/BombSite.h"
#include "platform/engine/Math.h"

namespace KaloGame {

// Shortest ways for the hole's centre across its circle, round the bombs' keep-away circles, from one
// spot: straight where nothing is in the way, else through a grid of spots searched outwards from it,
// the first time a way needs it.
class RouteMap {
public:
    static constexpr float kCellSize = 0.2f;

    // Ways from `from`, the map's origin, to every spot reachable inside the circle of `radius` round
    // `centre`.
    void Build(engine::Vector2 from, std::span<const BombSite> bombs, engine::Vector2 centre, float radius);

    // Length of the way between the origin and `to`, or a negative number when no way leads there.
    float DistanceTo(engine::Vector2 to) const;
    // For something on its way from the origin to `to`, now at `at`: the spot a little further along the
    // way, to head for next; `to` itself when it is that close or in plain sight, or when no way leads
    // there.
    engine::Vector2 Waypoint(engine::Vector2 to, engine::Vector2 at) const;

private:
    // Whether the segment stays in the circle and out of every keep-away circle.
    bool StraightWay(engine::Vector2 a, engine::Vector2 b) const;
    // Fills the grid, once per Build.
    void Search() const;
    int CellOf(engine::Vector2 point) const;
    // The cell of `point`, or a reached neighbour of it; -1 when none is reached.
    int ReachedCellNear(engine::Vector2 point) const;
    engine::Vector2 CentreOf(int cell) const;

    engine::Vector2 m_origin{};
    std::vector<BombSite> m_bombs;
    engine::Vector2 m_centre{};
    float m_radius = 0.0f;
    // The grid, searched on demand.
    mutable bool m_searched = false;
    mutable engine::Vector2 m_corner{};  // of cell 0
    mutable int m_side = 0;              // cells along each edge
    mutable int m_start = -1;
    mutable std::vector<float> m_distance;  // negative where unreached
    mutable std::vector<int32_t> m_previous;
};

}  // namespace KaloGame
