#pragma once

#include "platform/engine/Math.h"

// Where things are on the stage. The level content and the scene around it are both built to these
// numbers: the hole's start, its mouth, the play area and the physics layers that make objects rest on
// the floor or fall through it.
namespace KaloGame::StageLayout {

// The floor's top face; everything rests on it. The slab under it is this thick.
inline constexpr float kFloorTop = 0.0f;
inline constexpr float kFloorThickness = 1.0f;

// The themes' ground is a square this wide round the stage centre, just under the floor. The floor's
// own plane covers the whole of it: a floor edge lying on the ground would show as a seam.
inline constexpr float kGroundSide = 30.0f;

// Centre of the hole's movement area: x is world x, y is world z.
inline constexpr engine::Vector2 kStageCenter{0.0f, 0.0f};
// The hole starts at the rim of its movement area, so it may wander within this distance of the centre.
inline constexpr engine::Vector3 kHoleStart{0.0f, kFloorTop, -5.0f};
inline constexpr float kHoleMoveRadius = 5.0f;
inline constexpr float kHoleMouthRadius = 1.0f;
// The rim drawn round the mouth.
inline constexpr float kHoleRimRadius = kHoleMouthRadius + 0.15f;
// The magnet around the mouth reaches this far from the hole's centre (fever widens it).
inline constexpr float kMagnetRadius = 1.4f;

// Playable objects lie within this distance of the centre...
inline constexpr float kPlayAreaRadius = 4.6f;
// ...and this far from the hole's start, so nothing falls in before the player moves.
inline constexpr float kHoleStartClearance = 1.6f;
// An invisible fence stands round the stage where the hole's mouth still reaches, so that nothing pushed
// or thrown out of the play area ends up where it can never be swallowed.
inline constexpr float kFenceRadius = kHoleMoveRadius + kHoleMouthRadius;
inline constexpr float kFenceHeight = 4.0f;
// What fits through the mouth must be this much narrower than its diameter, so it drops in cleanly.
inline constexpr float kMouthFitMargin = 0.15f;
inline constexpr float kMouthFitWidth = 2.0f * kHoleMouthRadius - kMouthFitMargin;

// Physics layers. Falling passes through the floor; resting lies on it.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kRestingLayer = 8;
inline constexpr int kFallingLayer = 9;
inline constexpr int kFloorLayer = 10;
// The hole with its shaft, and the triggers that travel with it.
inline constexpr int kHoleRimLayer = 11;
// The fence round the stage and the walls at the view's edges: they hold what lies on the stage, and
// nothing of the hole.
inline constexpr int kStageWallLayer = 12;

}  // namespace KaloGame::StageLayout
