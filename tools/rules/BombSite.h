#pragma once

#include <span>

#include "gameplay/StageLayout.h"
#include "platform/engine/Math.h"

namespace rules {

// A bomb seen from above: x is world x, y is world z.
struct BombSite {
    engine::Vector2 centre;
    float radius = 0.0f;

    constexpr bool operator==(const BombSite&) const = default;
};

// The site of a bomb whose middle is at `centre` and which spans `size` along the world axes. Bombs are
// balls, so their x and z spans agree but for rounding; the larger is taken, so that the hole keeps off
// the whole bomb. The generator, the validator and the autopilot all take a bomb's site from here.
BombSite BombFootprint(engine::Vector3 centre, engine::Vector3 size);

// Room kept between the mouth and a bomb's surface: a little more than the magnet reaches beyond the
// mouth, so that a hole waiting for a cube to drop never pulls a bomb in.
inline constexpr float kBombMargin =
    KaloGame::StageLayout::kMagnetRadius - KaloGame::StageLayout::kHoleMouthRadius + 0.05f;

// How close the hole's centre may come to the bomb's: the mouth, the bomb and the margin.
inline float KeepAway(const BombSite& bomb) {
    return KaloGame::StageLayout::kHoleMouthRadius + bomb.radius + kBombMargin;
}

// How far the hole's centre at `spot` is outside the nearest bomb's keep-away circle; negative inside one,
// the largest float with no bombs.
float BombClearance(engine::Vector2 spot, std::span<const BombSite> bombs);

}  // namespace rules
