#pragma once

#include <memory>

namespace engine {
struct Sprite;
}  // namespace engine

namespace KaloGame {

// A cartoon hand pointing up with its index finger, white with a dark outline on a clear ground, painted
// from a few round shapes so that the game needs no drawn art for its hint. The fingertip is at the
// middle of the top edge; `size` is the square sprite's side in pixels.
std::shared_ptr<const engine::Sprite> PaintHandSprite(int size);

}  // namespace KaloGame
