#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "tools/rules/BombSite.h"
#include "tools/rules/SwallowSpots.h"

namespace rules {

// The spots each cube may be taken from, kept while the cube lies exactly where it lay and the bombs near
// it stand exactly as they stood: most cubes and bombs rest between two searches of the autopilot, and
// the spots do not depend on where the hole is.
class SwallowSpotCache {
public:
    // What SwallowSpots::ClearSpots gives for the cube kept in `slot`, now lying at `cube`.
    const SwallowSpots::SpotChoices& ClearSpots(size_t slot, engine::Vector2 cube, float halfWidth,
                                                std::span<const BombSite> bombs, SwallowSpots::Take take);
    void Clear();

private:
    struct Entry {
        engine::Vector2 cube;
        float halfWidth = 0.0f;
        SwallowSpots::Take take = SwallowSpots::Take::Mouth;
        std::vector<BombSite> near;
        SwallowSpots::SpotChoices choices;
        bool kept = false;
    };
    std::vector<Entry> m_entries;  // by slot
};

}  // namespace rules
