#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class Camera;
}  // namespace engine

// How the game camera frames the stage. Screens differ in shape, so the camera keeps its angle and
// stands as close as it can while the whole stage stays in view: every point the hole can reach and
// everything a level holds.
namespace KaloGame::StageView {

// Looking down at the stage from behind the hole's start, as a phone held upright shows it.
inline constexpr engine::Vector3 kCameraAngles{50.0f, 0.0f, 0.0f};
// Vertical, in degrees.
inline constexpr float kFieldOfView = 50.0f;
// Level objects stand no higher than this above the floor.
inline constexpr float kContentHeight = 3.0f;
// The share of the screen's width kept free at its left and at its right edge, so that nothing of the
// stage touches the border.
inline constexpr float kSideMargin = 0.02f;
// The shares of the screen's height kept free of the stage: at the top for the play screen's score
// panel (a quarter of the squarest screen's height), at the bottom for the title's Play button and the
// banner.
inline constexpr float kTopReserve = 0.25f;
inline constexpr float kBottomReserve = 0.2f;

// The corners of what must stay in view: the disc the hole's rim sweeps and the play area up to the
// content height, each as a polygon round its circle.
std::vector<engine::Vector3> StageExtent();

// Turns the camera to the stage and moves it to the nearest place, for its screen's shape, from which
// the stage extent lies in the part of the view left free of the margin and the reserves; the field of
// view is set too.
void FrameStage(engine::Camera& camera);

// The point lies in front of the camera and inside its view, clear of the margin and the reserves.
bool InView(const engine::Camera& camera, engine::Vector3 point);

}  // namespace KaloGame::StageView
