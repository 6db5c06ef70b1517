#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "tools/rules/BombSite.h"

namespace rules {

// Shortest ways for the hole's centre across its circle, round the bombs' keep-away circles, from one
// spot: straight where nothing is in the way, else through a grid of spots searched outwards from it,
// as far as the ways asked for need it.
class RouteMap {
public:
    static constexpr float kCellSize = 0.2f;

    // Ways from `from`, the map's origin, to every spot reachable inside the circle of `radius` round
    // `centre`.
    void Build(engine::Vector2 from, std::span<const BombSite> bombs, engine::Vector2 centre, float radius);

    // Length of the way between the origin and `to`, or a negative number when no way leads there.
    float DistanceTo(engine::Vector2 to) const;
    // No way from the origin to `to` is shorter than this; found without searching.
    float LeastDistanceTo(engine::Vector2 to) const;
    // For something on its way from the origin to `to`, now at `at`: the spot a little further along the
    // way, to head for next; `to` itself when it is that close or in plain sight, or when no way leads
    // there.
    engine::Vector2 Waypoint(engine::Vector2 to, engine::Vector2 at) const;

private:
    // Dial's buckets over whole-number step costs: a straight step costs 5, a diagonal one 7.
    static constexpr int kStraight = 5;
    static constexpr int kDiagonal = 7;

    // Whether the segment stays in the circle and out of every keep-away circle.
    bool StraightWay(engine::Vector2 a, engine::Vector2 b) const;
    // Lays out the grid and starts the search at the origin, once per Build.
    void Prepare() const;
    // The grid for the circle, with no cell reached: laid out again only when the circle changes.
    void LayOutGrid() const;
    // Takes the search one cost further out.
    void ExpandNextBucket() const;
    // Whether the cell's way is known for good: shut, reached at its least cost, or out of reach.
    bool Settled(int cell) const;
    // Searches outwards until the cell and its neighbours are settled.
    void SettleAround(int cell) const;
    // Length of the way to a reached cell.
    float Distance(int cell) const;
    int CellOf(engine::Vector2 point) const;
    // The cell of `point`, or a reached neighbour of it; -1 when none is reached.
    int ReachedCellNear(engine::Vector2 point) const;
    engine::Vector2 CentreOf(int cell) const;
    engine::Vector2 CentreOf(int x, int y) const;

    engine::Vector2 m_origin{};
    std::vector<BombSite> m_bombs;
    engine::Vector2 m_centre{};
    float m_radius = 0.0f;
    // The grid, searched on demand: only as far out as the ways asked for so far.
    mutable bool m_prepared = false;
    mutable engine::Vector2 m_gridCentre{};  // the circle the grid is laid out for
    mutable float m_gridRadius = -1.0f;
    mutable engine::Vector2 m_corner{};  // of cell 0
    mutable int m_side = 0;              // cells along each edge
    mutable int m_start = -1;
    mutable std::vector<char> m_inCircle;
    mutable std::vector<char> m_open;
    mutable std::vector<int> m_cost;  // in step costs; negative where not reached yet
    mutable std::vector<int32_t> m_previous;
    mutable std::vector<int> m_reached;  // the cells given a cost since the grid was last cleared
    mutable std::array<std::vector<int>, kDiagonal + 1> m_buckets;
    mutable int m_current = 0;     // the cost being expanded next
    mutable size_t m_pending = 0;  // cells waiting in the buckets
};

}  // namespace rules
