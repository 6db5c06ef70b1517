#include "tools/rules/SwallowSpotCache.h"

#include <utility>

namespace rules {

const SwallowSpots::SpotChoices& SwallowSpotCache::ClearSpots(size_t slot, engine::Vector2 cube,
                                                              float halfWidth,
                                                              std::span<const BombSite> bombs,
                                                              SwallowSpots::Take take) {
    if (slot >= m_entries.size()) {
        m_entries.resize(slot + 1);
    }
    Entry& entry = m_entries[slot];
    // The bombs farther off shut none of the spots, so the spots clear of the near ones are the same.
    std::vector<BombSite> near = SwallowSpots::BombsNear(cube, halfWidth, bombs, take);
    if (!entry.kept || entry.cube != cube || entry.halfWidth != halfWidth || entry.take != take ||
        entry.near != near) {
        entry.choices = SwallowSpots::ClearSpots(cube, halfWidth, near, take);
        entry.cube = cube;
        entry.halfWidth = halfWidth;
        entry.take = take;
        entry.near = std::move(near);
        entry.kept = true;
    }
    return entry.choices;
}

void SwallowSpotCache::Clear() {
    m_entries.clear();
}

}  // namespace rules
