#include "tools/rules/BombSite.h"

#include <algorithm>
#include <limits>

namespace rules {

float BombClearance(engine::Vector2 spot, std::span<const BombSite> bombs) {
    float nearest = std::numeric_limits<float>::max();
    for (const BombSite& bomb : bombs) {
        nearest = std::min(nearest, engine::Vector2::Distance(spot, bomb.centre) - KeepAway(bomb));
    }
    return nearest;
}

}  // namespace rules
