#pragma once

namespace engine {
class LayerMatrix;
}  // namespace engine

namespace KaloGame {

// The project's layer collision settings: objects falling into the hole pass through the floor and meet
// everything else (the hole's rim, other objects); every other pair keeps meeting.
void ApplyProjectLayerMatrix(engine::LayerMatrix& layers);

}  // namespace KaloGame
