#include "tools/rules/RouteMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rules {

namespace {

using engine::Vector2;

// How many cells along the way the waypoint lies.
constexpr int kWaypointCells = 4;

// The point of the segment from `a` to `b` nearest to `point`.
Vector2 ClosestOnSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = Vector2::Dot(ab, ab);
    const float t =
        lengthSquared > 0.0f ? std::clamp(Vector2::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

void RouteMap::Build(Vector2 from, std::span<const BombSite> bombs, Vector2 centre, float radius) {
    m_origin = from;
    m_bombs.assign(bombs.begin(), bombs.end());
    m_centre = centre;
    m_radius = radius;
    m_prepared = false;
}

bool RouteMap::StraightWay(Vector2 a, Vector2 b) const {
    if (Vector2::Distance(a, m_centre) > m_radius || Vector2::Distance(b, m_centre) > m_radius) {
        return false;
    }
    return std::all_of(m_bombs.begin(), m_bombs.end(), [&](const BombSite& bomb) {
        return BombClearance(ClosestOnSegment(bomb.centre, a, b), std::span(&bomb, 1)) > 0.0f;
    });
}

void RouteMap::Prepare() const {
    if (m_prepared) {
        return;
    }
    m_prepared = true;
    const Vector2 from = m_origin;
    const std::span<const BombSite> bombs = m_bombs;
    LayOutGrid();
    for (std::vector<int>& bucket : m_buckets) {
        bucket.clear();
    }
    m_current = 0;
    m_pending = 0;
    // The hole may stand inside a keep-away circle already (a bomb rolled up, or lies by the start): then
    // the way out of it goes through spots no nearer the bomb than the hole is, give or take a cell.
    const float clearance = BombClearance(from, bombs);
    const float least = clearance > 0.0f ? 0.0f : clearance - kCellSize;
    m_open = m_inCircle;
    // Each bomb shuts the cells within its keep-away circle (shrunk by `least`): only the square round
    // it is visited.
    for (const BombSite& bomb : bombs) {
        const float shut = KeepAway(bomb) + least;
        const int x0 =
            std::max(0, static_cast<int>(std::floor((bomb.centre.x - shut - m_corner.x) / kCellSize)));
        const int x1 = std::min(
            m_side - 1, static_cast<int>(std::floor((bomb.centre.x + shut - m_corner.x) / kCellSize)));
        const int y0 =
            std::max(0, static_cast<int>(std::floor((bomb.centre.y - shut - m_corner.y) / kCellSize)));
        const int y1 = std::min(
            m_side - 1, static_cast<int>(std::floor((bomb.centre.y + shut - m_corner.y) / kCellSize)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 offset = CentreOf(x, y) - bomb.centre;
                if (Vector2::Dot(offset, offset) <= shut * shut) {
                    m_open[static_cast<size_t>(y * m_side + x)] = 0;
                }
            }
        }
    }
    m_start = CellOf(from);
    if (m_start < 0) {
        return;
    }
    m_open[static_cast<size_t>(m_start)] = 1;
    m_cost[static_cast<size_t>(m_start)] = 0;
    m_reached.push_back(m_start);
    m_buckets[0].push_back(m_start);
    m_pending = 1;
}

void RouteMap::LayOutGrid() const {
    if (m_gridRadius == m_radius && m_gridCentre == m_centre) {
        // Only the cells the last search reached hold a way to forget.
        for (const int cell : m_reached) {
            m_cost[static_cast<size_t>(cell)] = -1;
            m_previous[static_cast<size_t>(cell)] = -1;
        }
        m_reached.clear();
        return;
    }
    m_gridCentre = m_centre;
    m_gridRadius = m_radius;
    m_side = static_cast<int>(std::ceil(2.0f * m_radius / kCellSize)) + 1;
    m_corner = m_centre - Vector2{m_radius, m_radius};
    const size_t cells = static_cast<size_t>(m_side) * static_cast<size_t>(m_side);
    m_cost.assign(cells, -1);
    m_previous.assign(cells, -1);
    m_reached.clear();
    m_inCircle.assign(cells, 0);
    for (size_t cell = 0; cell < cells; ++cell) {
        const Vector2 offset = CentreOf(static_cast<int>(cell)) - m_centre;
        m_inCircle[cell] = Vector2::Dot(offset, offset) <= m_radius * m_radius ? 1 : 0;
    }
}

void RouteMap::ExpandNextBucket() const {
    constexpr int kSteps[8][3] = {{1, 0, kStraight},  {-1, 0, kStraight}, {0, 1, kStraight},
                                  {0, -1, kStraight}, {1, 1, kDiagonal},  {1, -1, kDiagonal},
                                  {-1, 1, kDiagonal}, {-1, -1, kDiagonal}};
    std::vector<int>& bucket = m_buckets[static_cast<size_t>(m_current % (kDiagonal + 1))];
    // Every step costs more than nothing, so what this bucket's cells add goes to other buckets.
    for (const int cell : bucket) {
        --m_pending;
        if (m_cost[static_cast<size_t>(cell)] != m_current) {
            continue;
        }
        const int x = cell % m_side;
        const int y = cell / m_side;
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (nx < 0 || ny < 0 || nx >= m_side || ny >= m_side) {
                continue;
            }
            const int next = ny * m_side + nx;
            int& known = m_cost[static_cast<size_t>(next)];
            if (m_open[static_cast<size_t>(next)] != 0 && (known < 0 || m_current + step[2] < known)) {
                if (known < 0) {
                    m_reached.push_back(next);
                }
                known = m_current + step[2];
                m_previous[static_cast<size_t>(next)] = cell;
                m_buckets[static_cast<size_t>(known % (kDiagonal + 1))].push_back(next);
                ++m_pending;
            }
        }
    }
    bucket.clear();
    ++m_current;
}

bool RouteMap::Settled(int cell) const {
    const size_t at = static_cast<size_t>(cell);
    return m_open[at] == 0 || m_pending == 0 || (m_cost[at] >= 0 && m_cost[at] < m_current);
}

void RouteMap::SettleAround(int cell) const {
    const int x = cell % m_side;
    const int y = cell / m_side;
    auto settled = [&] {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < m_side && ny < m_side && !Settled(ny * m_side + nx)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Once nothing waits in the buckets, every cell is settled.
    while (m_pending > 0 && !settled()) {
        ExpandNextBucket();
    }
}

float RouteMap::Distance(int cell) const {
    return static_cast<float>(m_cost[static_cast<size_t>(cell)]) * (kCellSize / kStraight);
}

int RouteMap::ReachedCellNear(Vector2 point) const {
    Prepare();
    const int cell = CellOf(point);
    if (cell < 0) {
        return -1;
    }
    SettleAround(cell);
    if (m_cost[static_cast<size_t>(cell)] >= 0) {
        return cell;
    }
    // A clear spot may lie in a cell whose middle is not: then the nearest reached neighbour will do.
    int best = -1;
    float bestDistance = 0.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = cell % m_side + dx;
            const int y = cell / m_side + dy;
            if (x < 0 || y < 0 || x >= m_side || y >= m_side) {
                continue;
            }
            const int near = y * m_side + x;
            if (m_cost[static_cast<size_t>(near)] < 0) {
                continue;
            }
            const float distance = Vector2::Distance(point, CentreOf(x, y));
            if (best < 0 || distance < bestDistance) {
                best = near;
                bestDistance = distance;
            }
        }
    }
    return best;
}

float RouteMap::DistanceTo(Vector2 to) const {
    if (StraightWay(m_origin, to)) {
        return Vector2::Distance(m_origin, to);
    }
    const int cell = ReachedCellNear(to);
    return cell < 0 ? -1.0f : Distance(cell) + Vector2::Distance(to, CentreOf(cell));
}

float RouteMap::LeastDistanceTo(Vector2 to) const {
    // A way through the grid starts at the middle of the origin's cell, at most half a cell's diagonal
    // off it, and a diagonal step costs 7/5 of a straight one where the true diagonal is 1.414 times as
    // long, so no way is shorter than 0.98995 of the straight line, less that half diagonal. Both are
    // rounded down, by far more than the float rounding of the ways' lengths.
    constexpr float kShortestShare = 0.985f;
    constexpr float kStartOffset = 0.75f * kCellSize;
    static_assert(kShortestShare * kStraight * std::numbers::sqrt2_v<float> < kDiagonal);
    static_assert(kStartOffset * kStartOffset > 0.5f * kCellSize * kCellSize);
    return kShortestShare * (Vector2::Distance(m_origin, to) - kStartOffset);
}

Vector2 RouteMap::Waypoint(Vector2 to, Vector2 at) const {
    if (StraightWay(at, to)) {
        return to;
    }
    int cell = ReachedCellNear(to);
    if (cell < 0) {
        return to;
    }
    // The way from the origin to `to`, end first; `at` has moved along it since the map was made.
    std::vector<int> way;
    for (; cell >= 0; cell = m_previous[static_cast<size_t>(cell)]) {
        way.push_back(cell);
    }
    size_t nearest = 0;
    float nearestDistance = 0.0f;
    for (size_t i = 0; i < way.size(); ++i) {
        const float distance = Vector2::Distance(at, CentreOf(way[i]));
        if (i == 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearest < static_cast<size_t>(kWaypointCells)) {
        return to;
    }
    return CentreOf(way[nearest - kWaypointCells]);
}

int RouteMap::CellOf(Vector2 point) const {
    const int x = static_cast<int>(std::floor((point.x - m_corner.x) / kCellSize));
    const int y = static_cast<int>(std::floor((point.y - m_corner.y) / kCellSize));
    if (x < 0 || y < 0 || x >= m_side || y >= m_side) {
        return -1;
    }
    return y * m_side + x;
}

Vector2 RouteMap::CentreOf(int cell) const {
    return CentreOf(cell % m_side, cell / m_side);
}

Vector2 RouteMap::CentreOf(int x, int y) const {
    return m_corner +
           Vector2{(static_cast<float>(x) + 0.5f) * kCellSize, (static_cast<float>(y) + 0.5f) * kCellSize};
}

}  // namespace rules
