/*
 * Reduces bombs to circles seen from above and measures the room around them.
 */
#include "tools/rules/BombSite.h"

#include <algorithm>
#include <limits>

namespace rules {

BombSite BombFootprint(engine::Vector3 centre, engine::Vector3 size) {
    return {{centre.x, centre.z}, 0.5f * std::max(size.x, size.z)};
}

float BombClearance(engine::Vector2 spot, std::span<const BombSite> bombs) {
    float nearest = std::numeric_limits<float>::max();
    for (const BombSite& bomb : bombs) {
        // Each bomb's own keep-away comes off before comparing, so a big bomb farther off can
        // count as nearest.
        nearest = std::min(nearest, engine::Vector2::Distance(spot, bomb.centre) - KeepAway(bomb));
    }
    return nearest;
}

}  // namespace rules
